// Two builds' trees are compared menu by menu in record order, with a sub-menu named by its
// place in that order: a record that grows moves every record after it.
#include "issue_format/reopening.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "issue_format/overlay_layout.h"

namespace pelko::places {
namespace {

using menutree::MenuRecord;

uint16_t IndexOf(const PlaceTree& tree, uint16_t position) {
  const auto found =
      std::find_if(tree.records.begin(), tree.records.end(),
                   [position](const MenuRecord& record) { return record.position == position; });
  return static_cast<uint16_t>(found - tree.records.begin());
}

MenuRecord Comparable(const PlaceTree& tree, MenuRecord record) {
  record.position = 0;
  for (menutree::ItemRecord& item : record.items) {
    if (item.action == menutree::kActionSubMenu) item.argument = IndexOf(tree, item.argument);
  }
  return record;
}

// What a save changed alone: a menu (its index in record order) or an entry.
struct Change {
  std::optional<size_t> menu;
  int entry = 0;
};

// Whether the menu shows the entry, as its picture or by an item.
bool MenuOpens(const MenuRecord& menu, int slot) {
  return menu.picture == slot ||
         std::any_of(menu.items.begin(), menu.items.end(),
                     [slot](const menutree::ItemRecord& item) {
                       return menutree::EntryOpenedBy(item.action) && item.argument == slot;
                     });
}

// A menu changed, with the entries that it alone shows (a new article of its own), or an entry
// alone; none for no change or a wider one.
std::optional<Change> ChangeAlone(const PlaceTree& old_tree, const PlaceTree& new_tree,
                                  const std::vector<int>& changed_slots) {
  if (old_tree.records.size() != new_tree.records.size()) return std::nullopt;
  std::vector<size_t> menus;
  for (size_t i = 0; i < new_tree.records.size(); ++i) {
    if (Comparable(old_tree, old_tree.records[i]) != Comparable(new_tree, new_tree.records[i]))
      menus.push_back(i);
  }
  std::vector<int> entries;
  std::copy_if(changed_slots.begin(), changed_slots.end(), std::back_inserter(entries),
               [](int slot) { return slot != kMenuTreeSlot; });
  if (menus.size() == 1) {
    const MenuRecord& menu = new_tree.records[menus[0]];
    if (std::all_of(entries.begin(), entries.end(),
                    [&menu](int slot) { return MenuOpens(menu, slot); }))
      return Change{menus[0], 0};
    return std::nullopt;
  }
  if (menus.empty() && entries.size() == 1) return Change{std::nullopt, entries[0]};
  return std::nullopt;
}

bool Shows(const PlaceTree& tree, const Place& place, const Change& change) {
  const bool menu = KindOfPlace(tree, place) == PlaceKind::kMenu;
  if (change.menu) return menu && IndexOf(tree, MenuOf(tree, place).position) == *change.menu;
  return menu ? MenuOf(tree, place).picture == change.entry : EntryOf(tree, place) == change.entry;
}

}  // namespace

Place ReopeningPlace(const PlaceTree& old_tree, const Place& at, const PlaceTree& new_tree,
                     const std::vector<int>& changed_slots) {
  const Place same = LongestSamePlace(old_tree, at, new_tree);
  const std::optional<Change> change = ChangeAlone(old_tree, new_tree, changed_slots);
  if (!change || Shows(new_tree, same, *change)) return same;
  for (const Place& place : FirstPlaces(new_tree)) {
    if (Shows(new_tree, place, *change)) return place;
  }
  return same;
}

}  // namespace pelko::places
