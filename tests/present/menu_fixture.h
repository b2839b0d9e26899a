// A bench for the menu engine: the test issue opened, the menus' mode set, the font loaded,
// and clicks on the pixel grid queued as the driver's steps, with marks at every idle.
#pragma once

#include <cstdint>
#include <vector>

#include "emu/mouse_driver.h"
#include "tests/present/menu_walk.h"
#include "tests/support/test_pc.h"

namespace pelko::test {

// What the program showed when it next waited for a click with nothing new.
struct Idle {
  uint64_t frame = 0;
  uint8_t depth = 0;
  bool cursor_visible = false;
  uint8_t hotspots = 0;
};

struct MenuFixture : TestPc {
  MenuFixture();

  // Press and release at a screen pixel; the press may happen elsewhere.
  void Click(int x, int y, uint16_t buttons = emu::kMouseLeft);
  void ClickItem(const menutree::ItemRecord& item) { Click(CentreX(item), CentreY(item)); }
  void Drag(int from_x, int from_y, int to_x, int to_y, uint16_t buttons = emu::kMouseLeft);
  void MarkIdle();  // records an Idle in idles when the program next waits

  // Runs the record until it returns (true) or the queued input runs out (false).
  bool Run(uint16_t record_position);
  // The frames between consecutive marks.
  std::vector<uint64_t> Costs() const;

  std::vector<Idle> idles;
};

}  // namespace pelko::test
