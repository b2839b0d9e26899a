// The start-up: the banner and its pause, the command-line switch, and every failure message
// with the "Overlay file : " line before it and exit status 1.
#include <gtest/gtest.h>

#include <string>

#include "context/magazine.h"
#include "emu/vga.h"
#include "shell/run_steps.h"
#include "shell/shell.h"
#include "tests/support/test_issue.h"
#include "tests/support/test_pc.h"

namespace pelko {
namespace {

// The console is compared with this byte for byte, so the blank lines around the stars count and
// the accented letters must stay UTF-8.
const char kBannerUtf8[] =
    "\n\n"
    "****************************************************\n"
    "Mindent bele fiúk !\n"
    "Ha mégsem menne / lefagyna ez a stuff, akkor indítsd\n"
    "el úgy, hogy PELKO#1/A (így egybeírva!)\n"
    "Memóriamenedzserek SUX !!!!!!\n"
    "****************************************************\n"
    "\n";

// What a run left behind. The exit code stays -1 when the program returns without throwing
// ProgramExit, so such a run can't pass for one that ended with status 1.
struct Ended {
  int exit_code = -1;
  std::string console;
  uint64_t frames = 0;
  bool keyboard_on = false;
  uint8_t mode = 0;
};

// The bench is built outside the try block and so outlives the exception: console, frame count,
// keyboard and video mode are read as the program left them.
Ended RunUntilItEnds(const emu::PcConfig& config) {
  test::TestPc bench(config);
  Ended ended;
  try {
    RunMagazine(bench.pc);
  } catch (const emu::ProgramExit& exit) {
    ended.exit_code = exit.code;
  }
  ended.console = bench.console.str();
  ended.frames = bench.pc.frame();
  ended.keyboard_on = bench.pc.keyboard().enabled();
  ended.mode = bench.pc.vga().mode();
  return ended;
}

emu::PcConfig ConfigFor(const std::string& path) {
  emu::PcConfig config;
  config.own_path = path;
  return config;
}

// Zeroes both bytes of the word in an otherwise complete issue, so the file opens and the run gets
// past message #0 to message #1.
std::string WrongTestWordIssue() {
  test::Bytes file = test::BuildIssueFile(test::MakeTestEntries());
  file[kTestWordOffset] = 0;
  file[kTestWordOffset + 1] = 0;
  return test::WriteTempFile(file, "wrongword.exe").string();
}

TEST(StartUp, EachFailureEndsWithItsMessageAndStatus1) {
  const std::string issue = test::TestIssuePath().string();
  struct Case {
    const char* name;
    emu::PcConfig config;
    const char* message;
  };
  Case cases[] = {
      {"file missing", ConfigFor("/no/such/PELKO1.EXE"), "Overlay hiba #0. (exe file cannot open)"},
      {"wrong test word", ConfigFor(WrongTestWordIssue()),
       "Overlay hiba #1. (test word not found)"},
      {"no memory", ConfigFor(issue), "Nincs elég memória a futtatáshoz."},
      {"DOS 2.11", ConfigFor(issue), "Legalább DOS 3.0 kell a futtatáshoz."},
      {"no mouse driver", ConfigFor(issue), "Egér (és persze egérdriver) kell a futtatáshoz."},
  };
  // These indexes follow the order of the rows above; a row inserted before them would put the
  // settings on the wrong cases.
  cases[2].config.free_kb = 100;
  cases[3].config.dos_version = {2, 11};
  cases[4].config.mouse_installed = false;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ended ended = RunUntilItEnds(c.config);
    EXPECT_EQ(ended.exit_code, 1);
    EXPECT_EQ(ended.console, std::string(kBannerUtf8) + "Overlay file : " + c.config.own_path +
                                 "\n" + c.message + "\n");
    EXPECT_EQ(ended.frames, 200u);  // the banner's pause, and nothing faded yet
    EXPECT_TRUE(ended.keyboard_on);
    EXPECT_EQ(ended.mode, emu::kModeText80x25);
  }
}

TEST(StartUp, OnlyASwitchJoinedToTheNameSetsTheSimpleIntro) {
  struct Case {
    const char* tail;
    uint8_t simple_intro;
  };
  // The switch must open the tail, in either letter case: "/Ax" still gives 1 despite the extra
  // letter, while the space in " /A" gives 0.
  const Case cases[] = {{"/A", 1}, {"/a", 1}, {"/Ax", 1}, {" /A", 0}, {"", 0}, {"/", 0}, {"/B", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("tail \"") + c.tail + "\"");
    emu::PcConfig config;
    config.command_tail = c.tail;
    // A new bench for each row keeps a 1 set by one tail from showing up in the next.
    test::TestPc bench(config);
    ReadCommandSwitch(bench.m);
    EXPECT_EQ(bench.m.simple_intro, c.simple_intro);
  }
}

}  // namespace
}  // namespace pelko
