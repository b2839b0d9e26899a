// A Magazine on an emulated PC on virtual time, for driving single operations from a test:
// every wait for a retrace begins the next one at once (so frame() counts the frames an
// operation took), and a mouse poll that sees nothing new takes the next queued mouse step.
#pragma once

#include <deque>
#include <functional>
#include <sstream>

#include "context/magazine.h"
#include "emu/pc.h"

namespace pelko::test {

class TestPc : public emu::Host {
 public:
  // With an issue path, the overlay is opened (its console lines land in console) and the
  // two buffers are taken, as the shell does at start-up.
  explicit TestPc(const emu::PcConfig& config = {}, bool open_overlay = false);
  ~TestPc() override;

  // Mouse steps run one per poll that saw nothing new; with none left the poll throws
  // NoMoreInput, which the test can expect.
  void QueueMouse(std::function<void(emu::MouseDriver&)> step);
  void QueueClick(int x, int y, uint16_t buttons = emu::kMouseLeft);  // move, press, release

  void WaitForRetrace(emu::Pc& pc) override;
  void WaitForMouse(emu::Pc& pc) override;

  std::ostringstream console;
  emu::Pc pc;
  Magazine m;

 private:
  std::deque<std::function<void(emu::MouseDriver&)>> mouse_steps_;
};

struct NoMoreInput {};

}  // namespace pelko::test
