// The shell under the headless harness: the exit status reaches the harness, and a whole run
// leaves the farewell screen for the script's text dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "charset/code_pages.h"
#include "issue_format/menu_records.h"
#include "shell/texts.h"
#include "tests/support/headless_run.h"
#include "tests/support/test_issue.h"

namespace pelko {
namespace {

emu::PcConfig IssueConfig() {
  emu::PcConfig config;
  config.own_path = test::TestIssuePath().string();
  return config;
}

// The farewell text as the display's own character set shows it, one line per row.
std::string FarewellDump() {
  std::string dump;
  for (const uint8_t* at = kFarewellText.data(); *at != kFarewellEnd; ++at) {
    if (*at == kFarewellNextRow) {
      dump += '\n';
    } else {
      charset::AppendUtf8(dump, charset::CodePage437()[*at]);
    }
  }
  constexpr int kRowsBelowTheText = 25 - 11;
  return dump + "\n" + std::string(kRowsBelowTheText, '\n');
}

TEST(Headless, AFailedCheckEndsWithStatus1AfterTheBannerPause) {
  emu::PcConfig config = IssueConfig();
  config.mouse_installed = false;
  const test::HeadlessResult result = test::RunHeadless(config, "idle\nframes\n");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.console.find("Egér (és persze egérdriver) kell a futtatáshoz.\nframes 200\n"),
            std::string::npos)
      << result.console;
}

TEST(Headless, LeavingTheTopMenuShowsTheFarewellScreen) {
  const test::HeadlessResult result =
      test::RunHeadless(IssueConfig(), "click 260 178 left\nidle\ntext farewell\n");
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(test::ReadText(result.shots / "farewell.txt"), FarewellDump());
}

TEST(Headless, AnIssueWithItsOwnTreeIsServedItAndEndsWithItsOwnFarewell) {
  const menutree::MenuRecord top = {0, 15,     test::kFarSlotPicture,      8,
                                    5, "Mine", {{100, 100, "Leave", 0, 0}}};
  const test::Bytes farewell = {'S', 'o', ' ', 'l', 'o', 'n', 'g', 0x01, 'x', 0x00};
  emu::PcConfig config;
  config.own_path =
      test::WriteTempFile(test::OwnTreeIssue(menutree::PackMenuRecords({top}), farewell)).string();
  // The label's middle: x 100 + 4 * 5 = 120 (240 in the script's 640 columns), y 108.
  const test::HeadlessResult result =
      test::RunHeadless(config, "click 240 108 left\nidle\ntext farewell\n");
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(test::ReadText(result.shots / "farewell.txt").substr(0, 10), "So long\nx\n");
  EXPECT_NE(result.console.find("So long\nx"), std::string::npos) << result.console;
}

// The issue's own farewell, left by a run that chooses the top menu's one item.
test::HeadlessResult RunToOwnFarewell(const std::string& farewell) {
  const menutree::MenuRecord top = {0, 15,     test::kFarSlotPicture,      8,
                                    5, "Mine", {{100, 100, "Leave", 0, 0}}};
  emu::PcConfig config;
  config.own_path = test::WriteTempFile(test::OwnTreeIssue(menutree::PackMenuRecords({top}),
                                                           {farewell.begin(), farewell.end()}))
                        .string();
  return test::RunHeadless(config, "click 240 108 left\nidle\ntext farewell\n");
}

// The screen that the program leaves holds its farewell as written into the cells and nothing
// else, and the copy on standard output is the same text: a row of 80 characters wrapped by the
// console's own copy and left a stray row below it, an LF moved the rest of its row down, and
// the copy stopped at a '$'.
TEST(Headless, TheFarewellLeftOnTheScreenAndItsCopyOnStandardOutputAreTheTextAsWritten) {
  struct Case {
    const char* what;
    std::string farewell;  // rows between 01h, without the NUL
    std::string shown;     // the rows as the screen shows them
  };
  const std::string row79(79, 'a'), row80(80, 'b');
  const Case cases[] = {
      {"a row of 79", row79 + "\x01next", row79 + "\nnext"},
      {"a row of 80", row80 + "\x01next\x01last", row80 + "\nnext\nlast"},
      {"a lone LF",
       "one\ntwo three\x01"
       "four",
       "one\u25D9two three\nfour"},
      {"a lone CR", "one\rtwo", "one\u266Atwo"},
      {"a tab", "one\ttwo", "one\u25CBtwo"},
      {"a backspace", "one\btwo", "one\u25D8two"},
      {"a dollar", "Price: $5 only\x01Thanks", "Price: $5 only\nThanks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::HeadlessResult result = RunToOwnFarewell(c.farewell + '\0');
    ASSERT_EQ(result.exit_status, 0) << result.errors;
    const std::string dump = test::ReadText(result.shots / "farewell.txt");
    const size_t rows = std::count(c.shown.begin(), c.shown.end(), '\n') + 1;
    EXPECT_EQ(dump, c.shown + "\n" + std::string(25 - rows, '\n'));
    EXPECT_TRUE(result.console.ends_with("\n" + c.shown)) << result.console;
  }
  const test::HeadlessResult too_wide = RunToOwnFarewell(std::string(81, 'c') + '\0');
  EXPECT_EQ(too_wide.exit_status, 1);
  EXPECT_NE(too_wide.console.find("row 0 longer than 80 characters"), std::string::npos)
      << too_wide.console;
}

// A label that the screen does not hold is a fault of the script, told with the screen's words.
TEST(Headless, ChoosingALabelThatTheScreenLacksStopsTheRunNamingWhatItHolds) {
  const test::HeadlessResult result =
      test::RunHeadless(IssueConfig(), "choose Nowhere\n", /*describe=*/true);
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_NE(result.errors.find("script line 1: no choice 'Nowhere' on this screen ("),
            std::string::npos)
      << result.errors;
  EXPECT_NE(result.console.find("\nIntro\n"), std::string::npos) << result.console;
}

}  // namespace
}  // namespace pelko
