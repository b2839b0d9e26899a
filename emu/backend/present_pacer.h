// Keeps a backend (the window, the page) from presenting more often than the host display can
// show a picture.
#pragma once

#include <chrono>
#include <cstdint>

namespace pelko::emu {

// The host display's refreshes, as slots of its period on the monotonic clock: one present a
// slot at most. A mode faster than the display (70 Hz on a 60 Hz display) presents six of
// every seven retraces; the changes of the seventh appear with the next one presented, as
// they would on the display anyway. A mode no faster than the display presents every retrace.
class PresentPacer {
 public:
  using Clock = std::chrono::steady_clock;

  // refresh_hz 0 (the display does not say): taken as 60 Hz, the common rate.
  PresentPacer(Clock::time_point epoch, int refresh_hz);
  void SetRefreshRate(int refresh_hz);

  // Whether a present may happen at now; if so, the slot of now is taken.
  bool TakeSlot(Clock::time_point now);

 private:
  Clock::time_point epoch_;
  Clock::duration period_{};
  int64_t last_slot_ = -1;
};

}  // namespace pelko::emu
