// The packed MenuTree block: MenuRecords one after another, the top record first, each a text
// colour, a picture, the title's position and text, then its items (x, y, label, action,
// argument) up to the end mark FFFFh in place of an item's x. Every word is little-endian and
// every text is bytes of the code page ended by a NUL. One reader and one writer, for
// the menu engine, the issue tool and the checks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "issue_format/entry_kinds.h"

namespace pelko::menutree {

inline constexpr uint16_t kMenuEndMark = 0xFFFF;
inline constexpr uint16_t kTopMenuPosition = 0;
inline constexpr int kHotspotSlots = 20;  // items past these are drawn but never chosen

enum MenuAction : uint8_t {
  kActionBack = 0,
  kActionSubMenu = 1,
  kActionArticle = 2,  // and every value the engine does not know
  kActionPicture = 3
};

// What choosing an item does, whatever its action's value: the engine takes every value it
// does not know for an article.
enum class ActionKind { kBack, kSubMenu, kArticle, kPicture };
ActionKind KindOfAction(uint16_t action);
// The kind of entry that an item with this action opens (its argument is the entry's index);
// none for going back or opening a sub-menu.
std::optional<EntryKind> EntryOpenedBy(uint16_t action);

struct ItemRecord {
  uint16_t x = 0;
  uint16_t y = 0;
  std::string label;  // the code page
  uint8_t action = 0;
  uint16_t argument = 0;  // a sub-menu's record position, an article's or a picture's entry

  bool operator==(const ItemRecord&) const = default;
};

struct MenuRecord {
  uint16_t position = 0;  // in the block; the writer does not read it
  uint8_t text_colour = 0;
  uint16_t picture = 0;
  uint16_t title_x = 0;
  uint16_t title_y = 0;
  std::string title;  // the code page; empty for a menu without one
  std::vector<ItemRecord> items;

  bool operator==(const MenuRecord&) const = default;
};

// A record that runs past the end of its block.
class MalformedMenuTree : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One record read from a position: where it ends, and where the block ended inside it if it did
// ("title has no NUL inside the block"; item: the item it ended in, from 1, or 0).
struct RecordReading {
  MenuRecord record;
  size_t end = 0;
  std::string fault;
  size_t item = 0;
};

// Where in a block a fault lies: "record at 120" or "record at 120, item 3".
std::string PlaceInTree(size_t position, size_t item);
RecordReading ReadRecordAt(std::span<const uint8_t> block, size_t position);

// The record at this position. Past the end of the block it reads zeros and an end mark, so a
// trusted block is read as it is and a damaged one never beyond its bytes.
MenuRecord ReadMenuRecord(std::span<const uint8_t> block, uint16_t position);

// Reads records front to back until the block is used up; throws MalformedMenuTree, naming the
// record's position, on one that the block ends inside.
std::vector<MenuRecord> ReadMenuRecords(std::span<const uint8_t> block);

// The same without throwing, for the page, whose build catches exceptions only in the functions
// it names: the records, or the fault that ReadMenuRecords would throw.
struct MenuRecordsReading {
  std::vector<MenuRecord> records;
  std::string fault;
};
MenuRecordsReading ReadEveryMenuRecord(std::span<const uint8_t> block);

// The bytes of one record in the block, its texts' NULs and its end mark included.
size_t PackedSize(const MenuRecord& record);

// Where each record starts when they are packed in this order.
std::vector<uint16_t> PackedPositions(const std::vector<MenuRecord>& records);

// The records one after another, each item's argument as it stands.
std::vector<uint8_t> PackMenuRecords(const std::vector<MenuRecord>& records);

// A text on the menu screen is a row of 8x16 character cells from (x, y); its box, which the
// frame is drawn on and a click is served in, takes in a free column and row left of and above
// the cells.
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
inline constexpr int kBoxMargin = 2;

// The width of a text's cells.
inline int WidthOfText(size_t length) {
  return kCellWidth * static_cast<int>(length);
}

// The box around a text of this many characters at (x, y), edges included: kBoxMargin pixels
// above and left of the first cell, the cells' full width and height.
struct TextBox {
  int left, top, right, bottom;
};
TextBox BoxOfText(int x, int y, size_t length);

// The pixel at the middle of an item's character cells: where a click surely lands on it.
inline int CentreX(const ItemRecord& item) {
  return item.x + 4 * static_cast<int>(item.label.size());
}
inline int CentreY(const ItemRecord& item) {
  return item.y + 8;
}

}  // namespace pelko::menutree
