// The menu engine: a MenuRecord turned into a screen and served with the mouse.
#pragma once

#include <array>
#include <cstdint>

#include "overlay/overlay.h"

namespace pelko {

inline constexpr int kHotspotSlots = 20;
inline constexpr uint16_t kMenuEndMark = 0xFFFF;

enum MenuAction : uint8_t {
  kActionBack = 0,
  kActionSubMenu = 1,
  kActionArticle = 2,
  kActionPicture = 3
};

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

// Runs the record at this position of the MenuTree block until the user goes back from it.
void RunMenu(Magazine& m, uint16_t record_position);
void ViewPicture(Magazine& m, EntryIndex entry);

}  // namespace pelko
