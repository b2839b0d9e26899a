// A program bound to an issue by pelko-issue runs that issue without --issue, screen for
// screen as the issue file on its own, and refuses a damaged trailer.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/headless_run.h"
#include "tests/support/host_system.h"
#include "tests/support/shell_command.h"
#include "tests/support/test_issue.h"

namespace pelko {
namespace {

const std::filesystem::path kPelko = PELKO_BINARY_DIR "/app/pelko" PELKO_EXE_SUFFIX;
const std::filesystem::path kTool = PELKO_BINARY_DIR "/tools/issue/pelko-issue" PELKO_EXE_SUFFIX;

// The intro's last screen, the top menu, a sub-menu and the farewell screen.
constexpr const char* kScript =
    "wait 700\nshot intro\nidle\nshot menu\nclick 60 60 left\nidle\nshot section\n"
    "click 0 0 right\nidle\nclick 260 178 left\nidle\ntext farewell\n";
// The bound program's file name.
const std::string kFriend = std::string("friend") + PELKO_EXE_SUFFIX;
constexpr const char* kShots[] = {"intro.png", "menu.png", "section.png", "farewell.txt"};

// The test issue bound to the built pelko, as FOLDER/friend (friend.exe on Windows), with an
// empty script beside it.
testing::AssertionResult BindTestIssue(const std::filesystem::path& folder) {
  std::ofstream(folder / "empty-script");
  std::string out;
  const int status =
      test::RunShellCommand(folder,
                            kTool.string() + " bind " + test::TestIssuePath().string() + " -o " +
                                kFriend + " --program " + kPelko.string(),
                            &out);
  if (status == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "bind ended with " << status << ": " << out;
}

class BoundProgram : public testing::Test {
  void SetUp() override {
    if (!std::filesystem::exists(kPelko) || !std::filesystem::exists(kTool)) {
      GTEST_SKIP() << "pelko or pelko-issue is not built";
    }
  }
};

TEST_F(BoundProgram, RunsItsIssueWithoutIssueOptionAsTheIssueFileDoes) {
  const std::filesystem::path plain = test::FreshFolder(), bound = test::FreshFolder();
  std::ofstream(plain / "script") << kScript;
  std::ofstream(bound / "script") << kScript;
  std::string out;
  ASSERT_TRUE(BindTestIssue(bound));

  ASSERT_EQ(test::RunShellCommand(plain,
                                  kPelko.string() + " --headless --script script --issue " +
                                      test::TestIssuePath().string(),
                                  &out),
            0)
      << out;
  ASSERT_EQ(test::RunShellCommand(
                bound, test::InThisFolder(kFriend) + " --headless --script script", &out),
            0)
      << out;
  EXPECT_NE(out.find("Overlay file : " + (bound / kFriend).string() + "\n"), std::string::npos)
      << out;
  for (const char* shot : kShots) {
    EXPECT_FALSE(test::ReadText(plain / shot).empty()) << shot;
    EXPECT_EQ(test::ReadText(plain / shot), test::ReadText(bound / shot)) << shot;
  }
}

// The program that bind carries from the build has no debug information (it stays in
// pelko.debug beside the program), and bind's usage says what a reader's machine needs.
TEST_F(BoundProgram, CarriesNoDebugInformationAndItsUsageSaysWhatAReaderNeeds) {
  if (test::kWindows) GTEST_SKIP() << "the Windows program's own build";
  const std::filesystem::path folder = test::FreshFolder();
  ASSERT_TRUE(BindTestIssue(folder));
  const std::string bound = test::ReadText(folder / kFriend);
  EXPECT_EQ(bound.find(".debug_info"), std::string::npos);
  EXPECT_NE(test::ReadText(kPelko.string() + ".debug").find(".debug_info"), std::string::npos);
  std::string usage;
  ASSERT_EQ(test::RunShellCommand(folder, kTool.string() + " bind --help", &usage), 0);
  EXPECT_NE(usage.find("libsdl2-2.0-0, libpng16-16, zlib1g, libstdc++6"), std::string::npos)
      << usage;
}

TEST_F(BoundProgram, ADamagedTrailerIsRefusedByTheProgramAndTheTool) {
  const std::filesystem::path folder = test::FreshFolder();
  ASSERT_TRUE(BindTestIssue(folder));
  std::string out;
  const uintmax_t size = std::filesystem::file_size(folder / kFriend);
  {
    std::fstream file(folder / kFriend, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(size - 16));
    file.put('\x7F');  // the issue's start, no longer where the issue is
  }
  EXPECT_EQ(test::RunShellCommand(
                folder, test::InThisFolder(kFriend) + " --headless --script empty-script", &out),
            1);
  EXPECT_NE(out.find("Overlay hiba #2. (bound trailer places the issue at "), std::string::npos)
      << out;
  EXPECT_EQ(test::RunShellCommand(folder, kTool.string() + " verify " + kFriend, &out), 1);
  EXPECT_EQ(out.rfind("pelko-issue: " + kFriend + ": bound trailer places the issue at ", 0), 0u)
      << out;
}

}  // namespace
}  // namespace pelko
