// A program bound to an issue by pelko-issue runs that issue without --issue, screen for
// screen as the issue file on its own, and refuses a damaged trailer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/test_issue.h"

namespace pelko {
namespace {

const std::filesystem::path kPelko = PELKO_BINARY_DIR "/app/pelko";
const std::filesystem::path kTool = PELKO_BINARY_DIR "/tools/issue/pelko-issue";

// The intro's last screen, the top menu, a reader page and the farewell screen.
constexpr const char* kScript =
    "wait 700\nshot intro\nidle\nshot menu\nclick 60 60 left\nidle\nshot section\n"
    "click 0 0 right\nidle\nclick 260 178 left\nidle\ntext farewell\n";
constexpr const char* kShots[] = {"intro.png", "menu.png", "section.png", "farewell.txt"};

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a command in a folder of its own; its exit status, its output in `out`.
int RunIn(const std::filesystem::path& folder, const std::string& command, std::string* out) {
  const std::string line = "cd " + folder.string() + " && " + command + " >out.txt 2>&1";
  const int status = std::system(line.c_str());
  *out = Slurp(folder / "out.txt");
  return WEXITSTATUS(status);
}

std::filesystem::path FreshFolder(const char* name) {
  const std::filesystem::path folder = test::WriteTempFile({}, "x").parent_path() / name;
  std::filesystem::create_directories(folder);
  return folder;
}

class BoundProgram : public testing::Test {
  void SetUp() override {
    if (!std::filesystem::exists(kPelko) || !std::filesystem::exists(kTool)) {
      GTEST_SKIP() << "pelko or pelko-issue is not built";
    }
  }
};

TEST_F(BoundProgram, RunsItsIssueWithoutIssueOptionAsTheIssueFileDoes) {
  const std::filesystem::path plain = FreshFolder("plain"), bound = FreshFolder("bound");
  std::ofstream(plain / "script") << kScript;
  std::ofstream(bound / "script") << kScript;
  std::string out;
  ASSERT_EQ(RunIn(bound,
                  kTool.string() + " bind " + test::TestIssuePath().string() +
                      " -o friend --program " + kPelko.string(),
                  &out),
            0)
      << out;

  ASSERT_EQ(RunIn(plain,
                  kPelko.string() + " --headless --script script --issue " +
                      test::TestIssuePath().string(),
                  &out),
            0)
      << out;
  ASSERT_EQ(RunIn(bound, "./friend --headless --script script", &out), 0) << out;
  EXPECT_NE(out.find("Overlay file : " + (bound / "friend").string() + "\n"), std::string::npos)
      << out;
  for (const char* shot : kShots) {
    EXPECT_FALSE(Slurp(plain / shot).empty()) << shot;
    EXPECT_EQ(Slurp(plain / shot), Slurp(bound / shot)) << shot;
  }
}

TEST_F(BoundProgram, ADamagedTrailerIsRefusedByTheProgramAndTheTool) {
  const std::filesystem::path folder = FreshFolder("damaged");
  std::string out;
  ASSERT_EQ(RunIn(folder,
                  kTool.string() + " bind " + test::TestIssuePath().string() +
                      " -o friend --program " + kPelko.string(),
                  &out),
            0)
      << out;
  const uintmax_t size = std::filesystem::file_size(folder / "friend");
  {
    std::fstream file(folder / "friend", std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(size - 16));
    file.put('\x7F');  // the issue's start, no longer where the issue is
  }
  EXPECT_EQ(RunIn(folder, "./friend --headless --script /dev/null", &out), 1);
  EXPECT_NE(out.find("Overlay hiba #2. (bound trailer places the issue at "), std::string::npos)
      << out;
  EXPECT_EQ(RunIn(folder, kTool.string() + " verify friend", &out), 1);
  EXPECT_EQ(out.rfind("pelko-issue: friend: bound trailer places the issue at ", 0), 0u) << out;
}

}  // namespace
}  // namespace pelko
