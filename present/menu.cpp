// The menu engine: displays a MenuRecord of the MenuTree, serves its clicks and carries out
// the chosen item's action. A sub-menu is a nested RunMenu; whenever a sub-menu, an article
// or a picture returns, the menu rebuilds its whole screen from its record.
#include "present/menu.h"

#include <string>

#include "context/magazine.h"
#include "display/font.h"
#include "display/palette.h"
#include "display/picture.h"
#include "input/mouse.h"
#include "present/describe.h"
#include "present/reader.h"

namespace pelko {
namespace {

void DrawAt(Magazine& m, uint16_t x, uint16_t y, const std::string& text) {
  m.draw.label_box.left = x;
  m.draw.label_box.top = y;
  DrawLabel(m, reinterpret_cast<const uint8_t*>(text.c_str()));
}

// Draws one item framed and makes its frame the next hotspot.
void AddItem(Magazine& m, const menutree::ItemRecord& item) {
  DrawAt(m, item.x, item.y, item.label);
  DrawFrame(m);
  HotspotTable& table = m.menu.hotspots;
  // A record with more items than slots draws them all but serves only the first 20.
  if (table.count >= kHotspotSlots) return;
  const LabelBox& box = m.draw.label_box;
  const uint8_t slot = table.count++;
  table.left[slot] = box.left;
  table.right[slot] = box.right;
  table.top[slot] = box.top;
  table.bottom[slot] = box.bottom;
  table.action[slot] = item.action;
  table.argument[slot] = item.argument;
}

// Steps 1-7: the screen is built while black, then the cursor shows and it fades in. Returns
// the record shown.
menutree::MenuRecord DisplayMenu(Magazine& m, uint16_t record_position) {
  const menutree::MenuRecord record = menutree::ReadMenuRecord(m.menu.tree, record_position);
  m.draw.text_colour = record.text_colour;
  BlackOut(m);
  ShowPicture(m, record.picture);
  DrawAt(m, record.title_x, record.title_y, record.title);
  m.menu.hotspots.count = 0;
  for (const menutree::ItemRecord& item : record.items) AddItem(m, item);
  ShowCursor(m);
  FadeIn(m);
  return record;
}

// The first slot in record order whose rectangle, edges included, holds the position.
int FindHotspot(const HotspotTable& table, uint16_t x, uint16_t y) {
  for (int slot = 0; slot < table.count; ++slot) {
    if (table.left[slot] <= x && x <= table.right[slot] && table.top[slot] <= y &&
        y <= table.bottom[slot]) {
      return slot;
    }
  }
  return -1;
}

constexpr int kLeaveMenu = -1;

// Steps 8-10: waits until a click chooses a slot, or a right click leaves a sub-menu.
int AwaitChoice(Magazine& m) {
  for (;;) {
    WaitClick(m);
    if (m.mouse.right != 0) {
      if (m.menu.depth != 0) return kLeaveMenu;
      continue;  // the top menu cannot be left by a right click
    }
    const int slot = FindHotspot(m.menu.hotspots, m.mouse.x, m.mouse.y);
    if (slot >= 0) return slot;
  }
}

void CarryOut(Magazine& m, menutree::ActionKind kind, uint16_t argument) {
  switch (kind) {
    case menutree::ActionKind::kBack:  // RunMenu leaves the menu itself
      break;
    case menutree::ActionKind::kSubMenu:
      ++m.menu.depth;
      RunMenu(m, argument);
      break;
    case menutree::ActionKind::kPicture:
      ViewPicture(m, argument);
      break;
    case menutree::ActionKind::kArticle:  // and every action the engine does not know
      ArticleReader(m, argument);
      break;
  }
}

}  // namespace

void RunMenu(Magazine& m, uint16_t record_position) {
  const std::string opened_by = m.menu.chosen_label;  // the top menu's is empty
  for (;;) {
    const menutree::MenuRecord record = DisplayMenu(m, record_position);
    DescribeMenu(m, record, opened_by);
    const int slot = AwaitChoice(m);
    FadeOut(m);
    HideCursor(m);
    if (slot == kLeaveMenu) break;
    // The slot's fields are taken now: whatever is opened next rebuilds the table.
    const menutree::ActionKind kind = menutree::KindOfAction(m.menu.hotspots.action[slot]);
    const uint16_t argument = m.menu.hotspots.argument[slot];
    if (kind == menutree::ActionKind::kBack) break;
    m.menu.chosen_label = record.items[slot].label;
    CarryOut(m, kind, argument);
  }
  // Leaving the top menu keeps the count at 0 rather than wrapping it to 255.
  if (m.menu.depth != 0) --m.menu.depth;
}

void ViewPicture(Magazine& m, EntryIndex entry) {
  FadeOut(m);  // one frame when opened from a menu, which is already black
  ShowPicture(m, entry);
  FadeIn(m);
  DescribePicture(m);
  WaitClick(m);  // either button ends the view, wherever it is
  FadeOut(m);
}

}  // namespace pelko
