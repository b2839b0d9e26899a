// The HotspotTable of the menu on the screen and how deep the open menus go.
#pragma once

#include <array>
#include <cstdint>

namespace pelko {

inline constexpr int kHotspotSlots = 20;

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
};

}  // namespace pelko
