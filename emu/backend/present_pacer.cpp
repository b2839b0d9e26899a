// The present slots of the host display.
#include "emu/backend/present_pacer.h"

namespace pelko::emu {

namespace {

constexpr int kAssumedRefreshHz = 60;

}  // namespace

PresentPacer::PresentPacer(Clock::time_point epoch, int refresh_hz) : epoch_(epoch) {
  SetRefreshRate(refresh_hz);
}

void PresentPacer::SetRefreshRate(int refresh_hz) {
  // A zero or negative rate must not reach the division below.
  const int hz = refresh_hz > 0 ? refresh_hz : kAssumedRefreshHz;
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / hz;
}

bool PresentPacer::TakeSlot(Clock::time_point now) {
  // Whole periods since the epoch: at 60 Hz, 5 ms and 12 ms both fall in slot 0, so the second is
  // refused; 17 ms opens slot 1.
  const int64_t slot = (now - epoch_) / period_;
  if (slot == last_slot_) return false;
  last_slot_ = slot;
  return true;
}

}  // namespace pelko::emu
