// A backend presents no more often than the host display refreshes.
#include "emu/backend/present_pacer.h"

#include <gtest/gtest.h>

namespace pelko::emu {
namespace {

using Clock = PresentPacer::Clock;

// How many of a second's retraces at mode_hz present on a display of display_hz.
int PresentsInOneSecond(double mode_hz, int display_hz) {
  const Clock::time_point start{};
  PresentPacer pacer(start, display_hz);
  int presents = 0;
  const int retraces = static_cast<int>(mode_hz);
  for (int i = 0; i < retraces; ++i) {
    const auto at = start + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>((i + 0.5) / mode_hz));
    presents += pacer.TakeSlot(at);
  }
  return presents;
}

TEST(PresentPacer, PresentsAtMostOnceARefreshOfTheHostDisplay) {
  struct Case {
    double mode_hz;
    int display_hz;
    int presents;
  };
  const Case cases[] = {
      {70, 60, 60},   // six of every seven
      {60, 60, 60},   // each one
      {70, 144, 70},  // a faster display takes every retrace
      {70, 0, 60},    // a display that does not say is taken as 60 Hz
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PresentsInOneSecond(c.mode_hz, c.display_hz), c.presents)
        << c.mode_hz << " Hz on " << c.display_hz << " Hz";
  }
}

TEST(PresentPacer, RefusesASecondPresentInTheSameRefresh) {
  const Clock::time_point start{};
  PresentPacer pacer(start, 60);
  EXPECT_TRUE(pacer.TakeSlot(start + std::chrono::milliseconds(1)));
  EXPECT_FALSE(pacer.TakeSlot(start + std::chrono::milliseconds(10)));
  EXPECT_TRUE(pacer.TakeSlot(start + std::chrono::milliseconds(17)));
}

}  // namespace
}  // namespace pelko::emu
