// A Magazine on a PC whose host begins every awaited retrace at once and feeds queued
// mouse steps to polls that see nothing new.
#include "tests/support/test_pc.h"

#include "overlay/overlay.h"

namespace pelko::test {
namespace {

constexpr uint16_t kProgramParagraphs = 844;  // the magazine's own storage, as at start-up

}  // namespace

TestPc::TestPc(const emu::PcConfig& config, bool open_overlay) : pc(config, console), m(pc) {
  pc.SetHost(this);
  if (open_overlay) OpenOverlay(m);
  pc.dos().ResizeProgramBlock(kProgramParagraphs);
  if (auto block = pc.dos().Allocate(kBufferParagraphs)) m.picture_buffer = *block;
  if (auto block = pc.dos().Allocate(kBufferParagraphs)) m.load_buffer = *block;
}

TestPc::~TestPc() {
  pc.SetHost(nullptr);
}

void TestPc::QueueMouse(std::function<void(emu::MouseDriver&)> step) {
  mouse_steps_.push_back(std::move(step));
}

void TestPc::QueueClick(int x, int y, uint16_t buttons) {
  QueueMouse([x, y, buttons](emu::MouseDriver& mouse) {
    mouse.HostMove(x, y);
    mouse.HostSetButtons(buttons);
  });
  QueueMouse([](emu::MouseDriver& mouse) { mouse.HostSetButtons(0); });
}

void TestPc::WaitForRetrace(emu::Pc& pc) {
  pc.BeginRetrace();
}

void TestPc::WaitForMouse(emu::Pc& pc) {
  if (mouse_steps_.empty()) throw NoMoreInput{};
  const auto step = std::move(mouse_steps_.front());
  mouse_steps_.pop_front();
  step(pc.mouse());
}

}  // namespace pelko::test
