// The one wait loop of the window and the page, on a host of virtual time: retrace waits sleep
// until the retrace and count those slept through, rest sleeps without a timer until input, a
// picture owed wakes the next retrace and stays owed past a refresh that already had a present,
// and a driver reset is followed by the host's pointer before the program looks again.
#include "emu/backend/wait_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <sstream>
#include <vector>

#include "emu/vga.h"
#include "vga/ports.h"

namespace pelko::emu {
namespace {

using Clock = RetraceClock::Clock;
using std::chrono::milliseconds;

struct SleptForEver {};

// Time passes only when the loop sleeps: up to its wake, or to the next pointer move queued
// before it. The moves are pointer input at a time on the host clock, in driver units.
class VirtualHost : public WaitMechanics {
 public:
  struct Move {
    Clock::time_point at;
    int x, y;
  };

  Clock::time_point Now() const override { return now; }

  bool TakeEvents(Pc& pc) override {
    bool input = false;
    while (!moves.empty() && moves.front().at <= now) {
      pointer = moves.front();
      pc.mouse().HostMove(pointer->x, pointer->y);
      moves.pop_front();
      input = true;
    }
    return input;
  }

  void Sleep(Pc&, const Wake& wake) override {
    sleeps.push_back(wake);
    std::optional<Clock::time_point> until = wake.at;
    if (!moves.empty() && (!until || moves.front().at < *until)) until = moves.front().at;
    if (!until) throw SleptForEver{};
    now = std::max(now, *until);
  }

  bool RefreshPending() const override { return refresh_pending; }

  void Present(Pc& pc, bool changed) override {
    presents.push_back({pc.frame(), changed});
    refresh_pending = false;
  }

  void FeedPointerAgain(Pc& pc) override {
    ++pointer_feeds;
    if (pointer) pc.mouse().HostMove(pointer->x, pointer->y);
  }

  struct Presented {
    uint64_t frame;
    bool changed;
    bool operator==(const Presented&) const = default;
  };

  Clock::time_point now{milliseconds(1000)};
  std::deque<Move> moves;
  std::optional<Move> pointer;  // the latest move taken
  bool refresh_pending = false;
  std::vector<Wake> sleeps;
  std::vector<Presented> presents;
  int pointer_feeds = 0;
};

class WaitLoopTest : public ::testing::Test {
 protected:
  WaitLoopTest() {
    pc.vga().SetMode(kMode320x200x256);  // no text cursor blinks
    pc.TakeDisplayChanged();
  }

  Clock::duration Periods(double count) const {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(count * pc.RetracePeriodSeconds()));
  }

  void Draw() { pc.Out(vga_port::kDacData, 1); }

  std::ostringstream console;
  Pc pc{PcConfig{}, console};
  VirtualHost host;
  Clock::time_point start = host.now;
  WaitLoop loop{host, 60};
};

// Skipping the intro: its retraces begin at once, with no sleep and nothing shown, until the
// program waits for the mouse; that wait shows its screen at once, and real time goes on.
TEST_F(WaitLoopTest, ASkipBeginsEveryRetraceAtOnceAndShowsNothingUntilAWaitForTheMouse) {
  loop.SkipToInput();
  constexpr int kIntroFrames = 1014;
  for (int i = 0; i < kIntroFrames; ++i) {
    Draw();
    loop.PassTime(pc, WaitFor::kRetrace);
  }
  EXPECT_EQ(pc.frame(), uint64_t{kIntroFrames});
  EXPECT_TRUE(host.sleeps.empty());
  EXPECT_TRUE(host.presents.empty());
  Draw();
  loop.PassTime(pc, WaitFor::kRetraceOrInput);
  EXPECT_EQ(host.presents, (std::vector<VirtualHost::Presented>{{kIntroFrames + 1, true}}));
  loop.PassTime(pc, WaitFor::kRetrace);
  EXPECT_EQ(host.sleeps.size(), 1u);
  EXPECT_EQ(host.now, start + Periods(1));
}

TEST_F(WaitLoopTest, ARetraceWaitSleepsUntilTheRetraceAndCountsThoseSleptThrough) {
  loop.PassTime(pc, WaitFor::kRetrace);  // the first is due at once
  EXPECT_EQ(pc.frame(), 1u);
  EXPECT_TRUE(host.sleeps.empty());

  Draw();
  loop.PassTime(pc, WaitFor::kRetrace);
  EXPECT_EQ(pc.frame(), 2u);
  ASSERT_EQ(host.sleeps.size(), 1u);
  EXPECT_EQ(host.sleeps[0].at, start + Periods(1));
  EXPECT_TRUE(host.sleeps[0].on_time);

  // A program busy for three and a half periods finds three retraces begun at once, the next
  // one still on the grid, and the picture presented once for them.
  host.now += Periods(3.5);
  Draw();
  loop.PassTime(pc, WaitFor::kRetrace);
  EXPECT_EQ(pc.frame(), 5u);
  EXPECT_EQ(host.presents, (std::vector<VirtualHost::Presented>{{2, true}, {5, true}}));
  EXPECT_EQ(loop.last_retrace_at(), host.now);
  loop.PassTime(pc, WaitFor::kRetrace);
  EXPECT_LT(std::chrono::abs(host.now - (start + Periods(5))), std::chrono::microseconds(1));
}

// Input ends a wait for the mouse, never a wait for a retrace; at rest the host sleeps without
// a time, and the retraces that passed meanwhile begin when input wakes it, so the arrow that
// moved is presented at once.
TEST_F(WaitLoopTest, AtRestOnlyInputEndsTheWaitAndTheRetracesSleptThroughBegin) {
  pc.mouse().Reset();
  pc.mouse().ShowCursor();
  loop.PassTime(pc, WaitFor::kRetrace);
  ASSERT_EQ(host.presents.size(), 1u);  // the arrow shown

  host.moves.push_back({start + milliseconds(1), 10, 20});
  loop.PassTime(pc, WaitFor::kRetrace);
  EXPECT_EQ(host.now, start + Periods(1));  // the move did not end it
  EXPECT_EQ(pc.mouse().position().x, 10);
  // That retrace came in the host display's first refresh, which had its present.
  loop.PassTime(pc, WaitFor::kRetrace);
  ASSERT_EQ(host.presents.size(), 2u);

  host.moves.push_back({start + milliseconds(500), 30, 40});
  host.sleeps.clear();
  loop.PassTime(pc, WaitFor::kRetraceOrInput);
  ASSERT_EQ(host.sleeps.size(), 1u);
  EXPECT_FALSE(host.sleeps[0].at);  // no timer at rest
  EXPECT_EQ(host.now, start + milliseconds(500));
  const uint64_t slept_through =
      static_cast<uint64_t>(std::chrono::duration<double>(milliseconds(500)) / Periods(1)) + 1;
  EXPECT_EQ(pc.frame(), slept_through);
  ASSERT_EQ(host.presents.size(), 3u);
  EXPECT_EQ(host.presents.back(), (VirtualHost::Presented{slept_through, true}));
}

// A wait for the mouse that owes a picture, because the display changed or the host must show
// it again, wakes at the next retrace to present it; in a refresh of the host display that had a
// present already, it stays owed until the next refresh.
TEST_F(WaitLoopTest, APictureOwedWakesTheNextRetraceUntilARefreshShowsIt) {
  struct Case {
    const char* what;
    bool draw;
    bool host_refresh;
    bool changed;
  };
  const Case cases[] = {
      {"the display changed", true, false, true},
      {"the host must show it again", false, true, false},
  };
  for (const Case& c : cases) {
    VirtualHost fresh_host;
    WaitLoop fresh_loop{fresh_host, 60};
    Draw();
    fresh_loop.PassTime(pc, WaitFor::kRetrace);  // presented in the first refresh
    fresh_host.presents.clear();
    fresh_loop.SetFastForward(true);  // eight retraces a refresh of the host display
    if (c.draw) Draw();
    fresh_host.refresh_pending = c.host_refresh;
    const uint64_t frame_before = pc.frame();
    for (int poll = 0; poll < 20 && fresh_host.presents.empty(); ++poll) {
      fresh_loop.PassTime(pc, WaitFor::kRetraceOrInput);
    }
    ASSERT_EQ(fresh_host.presents.size(), 1u) << c.what;
    EXPECT_EQ(fresh_host.presents[0].changed, c.changed) << c.what;
    EXPECT_GE(fresh_host.now - start, milliseconds(1000) / 60) << c.what;
    EXPECT_GT(pc.frame() - frame_before, 5u) << c.what;
    for (const Wake& wake : fresh_host.sleeps) EXPECT_TRUE(wake.at) << c.what;
  }
}

// A reset centres the driver's pointer; the loop has the host put it back where the host's
// pointer is before the program looks again, once a reset. A PC attached anew brings its own
// resets, which are not followed.
TEST_F(WaitLoopTest, FollowsADriverResetWithTheHostsPointer) {
  pc.mouse().Reset();
  host.moves.push_back({start, 100, 50});
  loop.PassTime(pc, WaitFor::kRetraceOrInput);
  ASSERT_EQ(pc.mouse().position().x, 100);
  EXPECT_EQ(host.pointer_feeds, 1);  // the reset before the first wait

  pc.mouse().Reset();
  ASSERT_NE(pc.mouse().position().x, 100);
  loop.PassTime(pc, WaitFor::kRetrace);
  EXPECT_EQ(pc.mouse().position().x, 100);
  EXPECT_EQ(pc.mouse().position().y, 50);
  loop.PassTime(pc, WaitFor::kRetrace);
  EXPECT_EQ(host.pointer_feeds, 2);

  Pc other{PcConfig{}, console};
  other.mouse().Reset();
  loop.Attach(other);
  loop.PassTime(other, WaitFor::kRetrace);
  EXPECT_EQ(host.pointer_feeds, 2);
}

}  // namespace
}  // namespace pelko::emu
