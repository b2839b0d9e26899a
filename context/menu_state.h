// The HotspotTable of the menu on the screen, how deep the open menus go, and the tree and the
// farewell text that the issue is served with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "issue_format/built_in_issue.h"
#include "issue_format/menu_records.h"

namespace pelko {

inline constexpr int kHotspotSlots = menutree::kHotspotSlots;

struct HotspotTable {
  uint8_t count = 0;
  std::array<uint16_t, kHotspotSlots> left{};
  std::array<uint16_t, kHotspotSlots> right{};
  std::array<uint16_t, kHotspotSlots> top{};
  std::array<uint16_t, kHotspotSlots> bottom{};
  std::array<uint16_t, kHotspotSlots> action{};
  std::array<uint16_t, kHotspotSlots> argument{};
};

struct MenuState {
  HotspotTable hotspots;
  uint8_t depth = 0;  // MenuDepth
  // The label of the item last chosen, in the code page: the words that name the
  // article or picture it opened.
  std::string chosen_label;
  // The MenuTree block and the FarewellText: the issue's own once it is open and carries them,
  // else the built-in ones.
  std::vector<uint8_t> tree{menutree::BuiltInMenuTree().begin(), menutree::BuiltInMenuTree().end()};
  std::vector<uint8_t> farewell_text{kFarewellText.begin(), kFarewellText.end()};
};

}  // namespace pelko
