// The MenuTree: the eight menus packed into one block of MenuRecords.
#include "present/menu_tree.h"

#include <array>

namespace pelko {

std::span<const uint8_t> MenuTreeBlock() {
  static constexpr std::array<uint8_t, 1> kEmpty{0};
  return kEmpty;
}

}  // namespace pelko
