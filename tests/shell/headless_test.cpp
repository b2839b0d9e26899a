// The shell under the headless harness: the exit status reaches the harness, and a whole run
// leaves the farewell screen for the script's text dump.
#include <gtest/gtest.h>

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
