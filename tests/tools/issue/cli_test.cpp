// The pelko-issue command itself: its verbs, exit statuses and that a failed build leaves no file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/test_issue.h"

namespace pelko {
namespace {

const std::filesystem::path kTool = PELKO_BINARY_DIR "/tools/issue/pelko-issue";

// The command's exit status, its standard output in out.
int RunTool(const std::string& arguments, std::string* out = nullptr) {
  const std::filesystem::path captured = test::WriteTempFile({}, "out.txt");
  const std::string command = kTool.string() + " " + arguments + " >" + captured.string() + " 2>&1";
  const int status = std::system(command.c_str());
  if (out) {
    std::ifstream in(captured);
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return WEXITSTATUS(status);
}

class Cli : public testing::Test {
  void SetUp() override {
    if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "pelko-issue is not built";
  }
};

TEST_F(Cli, VerbsAndExitStatuses) {
  const std::string issue = test::TestIssuePath().string();
  std::string out;
  EXPECT_EQ(RunTool("verify " + issue, &out), 0);
  EXPECT_EQ(out, issue + ": sound\n");
  EXPECT_EQ(RunTool("list " + issue, &out), 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 61);

  const std::filesystem::path folder = test::WriteTempFile({}, "x").parent_path() / "parts";
  EXPECT_EQ(RunTool("extract " + issue + " " + folder.string()), 0);
  const std::filesystem::path rebuilt = folder.parent_path() / "rebuilt.exe";
  EXPECT_EQ(RunTool("build " + (folder / "manifest.toml").string() + " -o " + rebuilt.string()), 0);
  EXPECT_EQ(RunTool("verify " + rebuilt.string()), 0);

  EXPECT_EQ(RunTool("verify /no/such/file", &out), 1);
  EXPECT_EQ(out, "pelko-issue: /no/such/file: cannot open\n");
  EXPECT_NE(RunTool("frobnicate " + issue), 0);
}

TEST_F(Cli, FailedBuildLeavesNothingBehind) {
  const std::filesystem::path manifest = test::WriteTempFile({'[', '[', 'e', '\n'}, "m.toml");
  const std::filesystem::path output = manifest.parent_path() / "issue.exe";
  std::string out;
  EXPECT_EQ(RunTool("build " + manifest.string() + " -o " + output.string(), &out), 1);
  EXPECT_EQ(out.rfind("pelko-issue: " + manifest.string() + ":1:", 0), 0u) << out;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(manifest.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(Cli, BindCarriesTheIssueThatListAndVerifyReadBack) {
  const std::string issue = test::TestIssuePath().string();
  const std::string pelko = PELKO_BINARY_DIR "/app/pelko";
  const std::filesystem::path folder = test::WriteTempFile({}, "x").parent_path();
  const std::string bound = (folder / "bound").string();
  std::string out, listed;
  ASSERT_EQ(RunTool("bind " + issue + " -o " + bound + " --program " + pelko, &out), 0) << out;
  EXPECT_EQ(RunTool("list " + issue, &listed), 0);
  EXPECT_EQ(RunTool("list " + bound, &out), 0);
  EXPECT_EQ(out, listed);  // offsets counted from the issue's first byte
  EXPECT_EQ(RunTool("verify " + bound, &out), 0);
  EXPECT_EQ(out, bound + ": sound\n");

  const std::string broken = test::WriteTempFile({'M', 'Z'}, "broken.exe").string();
  const struct {
    std::string arguments, message;
  } refusals[] = {
      {"bind " + broken + " -o " + bound + "2 --program " + pelko,
       broken + ": not a sound issue: "},
      {"bind " + issue + " -o " + bound + "2 --program " + issue,
       issue + ": not a native executable"},
      {"bind " + issue + " -o " + bound + "2 --program " + bound,
       bound + ": already carries an issue"},
      {"verify " + pelko, pelko + ": a program that carries no issue"},
  };
  for (const auto& refusal : refusals) {
    EXPECT_EQ(RunTool(refusal.arguments, &out), 1) << refusal.arguments;
    EXPECT_EQ(out.rfind("pelko-issue: " + refusal.message, 0), 0u) << out;
  }
  EXPECT_FALSE(std::filesystem::exists(bound + "2"));
}

}  // namespace
}  // namespace pelko
