// The menu engine's bench on the test issue.
#include "tests/present/menu_fixture.h"

#include <algorithm>

#include "display/vga_operations.h"
#include "input/mouse.h"
#include "overlay/overlay.h"
#include "present/menu.h"
#include "tests/support/test_issue.h"

namespace pelko::test {
namespace {

// Brings the emulated machine to the state the menus need, then lets RunMenu consume mouse steps
// queued beforehand. Clicks and idle marks must therefore be queued before Run is called. The
// marks are queue steps too, so they fill idles during the run, and Costs reads them afterwards.
emu::PcConfig IssueConfig() {
  emu::PcConfig config;
  config.own_path = TestIssuePath().string();
  return config;
}

constexpr uint8_t kMenuMode = 0x13;

}  // namespace

MenuFixture::MenuFixture() : TestPc(IssueConfig(), /*open_overlay=*/true) {
  SetVideoMode(m, kMenuMode);
  ResetMouse(m);
  LoadEntry(m, 3);
  std::copy_n(m.picture_buffer.begin(), kFontBytes, m.draw.font.begin());
}

void MenuFixture::Click(int x, int y, uint16_t buttons) {
  Drag(x, y, x, y, buttons);
}

void MenuFixture::Drag(int from_x, int from_y, int to_x, int to_y, uint16_t buttons) {
  // The driver counts two units per column, so pixel 160 is sent as 320; rows go unchanged.
  QueueMouse([=](emu::MouseDriver& d) { d.HostMove(2 * from_x, from_y); });
  QueueMouse([=](emu::MouseDriver& d) { d.HostSetButtons(buttons); });
  QueueMouse([=](emu::MouseDriver& d) { d.HostMove(2 * to_x, to_y); });
  QueueMouse([](emu::MouseDriver& d) { d.HostSetButtons(0); });
}

void MenuFixture::MarkIdle() {
  QueueMouse([this](emu::MouseDriver& d) {
    idles.push_back({pc.frame(), m.menu.depth, d.cursor_visible(), m.menu.hotspots.count});
  });
}

bool MenuFixture::Run(uint16_t record_position) {
  try {
    RunMenu(m, record_position);
    return true;
  } catch (const NoMoreInput&) {
    // The exception unwinds RunMenu at its wait, so m can still be inspected there.
    return false;
  }
}

std::vector<uint64_t> MenuFixture::Costs() const {
  std::vector<uint64_t> costs;
  // Starting at 1 gives an empty result for no mark or one.
  for (size_t i = 1; i < idles.size(); ++i) costs.push_back(idles[i].frame - idles[i - 1].frame);
  return costs;
}

}  // namespace pelko::test
