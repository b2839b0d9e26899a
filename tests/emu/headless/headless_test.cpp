// Whole headless runs of small programs: when script commands run, what passes for time,
// what shots and text dumps hold, and the harness's own exit statuses.
#include "emu/headless/headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/headless_run.h"
#include "tests/support/shell_command.h"

namespace pelko::emu {
namespace {

bool InRetrace(Pc& pc) {
  return (pc.In(0x3DA) & 0x08) != 0;
}

void WaitFrames(Pc& pc, int n) {
  for (int i = 0; i < n; ++i) {
    while (!InRetrace(pc)) {
    }
    while (InRetrace(pc)) {
    }
  }
}

// Polls until a button goes down and up again; answers the press's buttons and the
// release's position, as the magazine's click does.
MouseStatus WaitClick(Pc& pc) {
  MouseStatus status = pc.mouse().GetStatus();
  while (status.buttons == 0) status = pc.mouse().GetStatus();
  const uint16_t pressed = status.buttons;
  while (status.buttons != 0) status = pc.mouse().GetStatus();
  status.buttons = pressed;
  return status;
}

class HeadlessTest : public ::testing::Test {
 protected:
  int Run(const std::string& script_text, const std::function<void(Pc&)>& program) {
    std::istringstream in(script_text);
    const Script script = ParseScript(in);
    return RunHeadless(pc, script, shots, program, out, err);
  }

  std::ostringstream console;
  Pc pc{PcConfig{}, console};
  std::filesystem::path shots = test::FreshFolder();
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(HeadlessTest, IdleWaitAndClickMoveTimeOnlyWhereTheProgramWaits) {
  MouseStatus clicked;
  const int status =
      Run("frames\nidle\nframes\nwait 5\nframes\nclick 600 150\nframes\n", [&](Pc& p) {
        WaitFrames(p, 10);
        p.mouse().Reset();
        clicked = WaitClick(p);
        WaitFrames(p, 3);
        p.dos().Terminate(4);
      });
  EXPECT_EQ(status, 4);
  // The program runs first, up to its first frame wait; idle lets its 10 frames pass; the
  // wait passes while it polls; the click takes no frame; after the script the program
  // runs on to its end, its 3 frames whole.
  EXPECT_EQ(out.str(), "frames 0\nframes 10\nframes 15\nframes 15\n");
  EXPECT_EQ(pc.frame(), 18u);
  EXPECT_EQ(clicked.buttons, kMouseLeft);
  EXPECT_EQ(clicked.x, 600);
  EXPECT_EQ(clicked.y, 150);
}

TEST_F(HeadlessTest, WaitLetsFramesPassWhileTheProgramWaitsForRetraces) {
  const int status = Run("wait 3\nframes\nwait 0\nframes\n", [](Pc& p) { WaitFrames(p, 1000); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.str(), "frames 3\nframes 3\n");
  EXPECT_EQ(pc.frame(), 1000u);
}

TEST_F(HeadlessTest, PressAndReleaseBetweenTwoPollsAreBothSeen) {
  const int status = Run("idle\npress right\nrelease\n", [](Pc& p) {
    p.mouse().Reset();
    p.dos().Terminate(static_cast<uint8_t>(WaitClick(p).buttons));
  });
  EXPECT_EQ(status, kMouseRight);
}

TEST_F(HeadlessTest, ShotShowsTheLatchedStartAndTheDacNowWithoutTheMouseCursor) {
  const int status = Run("idle\nshot screen\n", [](Pc& p) {
    p.vga().SetMode(kMode320x200x256);
    p.vga().WriteMemory(kGraphicsWindow + 320 * 5 + 5, 4);
    p.mouse().Reset();
    p.mouse().ShowCursor();
    p.mouse().HostMove(10, 5);  // the arrow would lie on pixel 5, 5
    WaitClick(p);
  });
  EXPECT_EQ(status, kHeadlessInputExhausted);
  EXPECT_NE(err.str().find("waits for mouse input"), std::string::npos);
  const Frame frame = test::ReadPng(shots / "screen.png");
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 200);
  EXPECT_EQ(frame.At(5, 5), 0xAA0000u);
  EXPECT_EQ(frame.At(6, 6), 0u);
}

TEST_F(HeadlessTest, AfterTheEndShotTextAndFramesStillRunOnTheLastScreen) {
  const int status = Run("text screen\nwait 5\nidle\nframes\nclick 1 1\nshot last\n", [](Pc& p) {
    const uint8_t cells[] = {'H', 0x07, 0x00, 0x07, 'i', 0x07, 0x01, 0x07};
    for (uint32_t i = 0; i < sizeof cells; ++i) p.vga().WriteMemory(kTextWindow + i, cells[i]);
    p.vga().WriteMemory(kTextWindow + 160 * 24, 0x7F);
    p.dos().Terminate(0);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.str(), "frames 0\n");
  const std::string text = test::ReadText(shots / "screen.txt");
  EXPECT_EQ(text, "H i\u263A\n" + std::string(23, '\n') + "\u2302\n");
  EXPECT_EQ(test::ReadPng(shots / "last.png").width, 720);
}

TEST_F(HeadlessTest, CommandsThatCannotRunEndWithStatus2) {
  const struct {
    const char* script;
    const char* mentions;
  } cases[] = {
      {"idle\ntext t\n", "script line 2: text needs the text mode"},
      {"press left\nidle\n", "script line 2: idle while the script holds a button"},
  };
  for (const auto& c : cases) {
    Pc fresh(PcConfig{}, console);
    std::istringstream in(c.script);
    std::ostringstream errors;
    const int status = RunHeadless(
        fresh, ParseScript(in), shots,
        [](Pc& p) {
          p.vga().SetMode(kMode320x200x256);
          WaitClick(p);
        },
        out, errors);
    EXPECT_EQ(status, kHeadlessUsageError) << c.script;
    EXPECT_NE(errors.str().find(c.mentions), std::string::npos) << errors.str();
  }
}

}  // namespace
}  // namespace pelko::emu
