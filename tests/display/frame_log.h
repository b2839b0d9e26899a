// A test PC that records what the display shows in every frame of an operation: the DAC as the
// frame's upload left it, sampled when the next retrace is waited for and once at the end.
#pragma once

#include <vector>

#include "display/palette.h"
#include "tests/support/test_pc.h"

namespace pelko::test {

class FrameLog : public TestPc {
 public:
  using TestPc::TestPc;

  // Runs the operation and returns the palette shown after each of its frames.
  template <typename Operation>
  std::vector<Palette> Record(Operation operation) {
    samples_.clear();
    recording_ = true;
    operation();
    recording_ = false;
    samples_.push_back(Dac());
    // The first sample is taken as the first retrace is waited for: before the operation showed
    // anything.
    samples_.erase(samples_.begin());
    return samples_;
  }

  void WaitForRetrace(emu::Pc& pc) override {
    if (recording_) samples_.push_back(Dac());
    TestPc::WaitForRetrace(pc);
  }

  Palette Dac() const {
    Palette levels{};
    for (int i = 0; i < kPaletteBytes; ++i) {
      levels[i] = pc.vga().DacLevel(static_cast<uint8_t>(i / 3), i % 3);
    }
    return levels;
  }

 private:
  bool recording_ = false;
  std::vector<Palette> samples_;
};

}  // namespace pelko::test
