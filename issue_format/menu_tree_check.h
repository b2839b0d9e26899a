// The checks that an issue's own menu tree and farewell text pass before the program serves
// them: everything that would draw off the screen, read past the block, open what is not there
// or nest without end. The program refuses an issue that fails them and the issue tool never
// writes one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace pelko::menutree {

// The most menus open at once, the top one included: MenuDepth counts up to 15 and the nested
// menus' stack stays small.
inline constexpr int kDeepestMenuPath = 16;

// The expanded size of the sound entry in a slot, or nothing for a slot that holds none.
using EntrySizes = std::function<std::optional<uint32_t>(uint16_t entry)>;

// Where a fault lies (the record's position and the item, from 1, or 0 for the record itself;
// no record for the block as a whole) and what it is.
struct TreeFault {
  std::optional<size_t> record;
  size_t item = 0;
  std::string what;

  std::string Text() const;  // "record at 120, item 3: label runs past column 319"
};

// The first fault of the block, or nothing for a tree that the menu engine serves safely.
std::optional<TreeFault> CheckMenuTree(std::span<const uint8_t> block,
                                       const EntrySizes& entry_sizes);

// The most menus that a tree which passes CheckMenuTree has open at once, the top one included:
// 1 for a top menu that opens none, at most kDeepestMenuPath. Throws for any other tree.
int MostMenusOpen(std::span<const uint8_t> block);

// The same as a text, empty for a sound tree.
std::string MenuTreeFault(std::span<const uint8_t> block, const EntrySizes& entry_sizes);

// The first fault of a farewell text (its NUL inside the entry, at most 25 rows of at most 80
// characters), or empty.
std::string FarewellTextFault(std::span<const uint8_t> text);

}  // namespace pelko::menutree
