// Both example issues taken apart and built again give back the very same file, and `new` writes
// the English issue's sources, which build into that issue at once.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/content/demo_issue.h"
#include "tests/support/shell_command.h"
#include "tools/issue/manifest/extract.h"
#include "tools/issue/manifest/manifest.h"

namespace pelko::test {
namespace {

const std::filesystem::path kTool = PELKO_BINARY_DIR "/tools/issue/pelko-issue" PELKO_EXE_SUFFIX;

issue::Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ExampleIssues, ExtractThenBuildGivesBackTheFileByteForByte) {
  for (const std::filesystem::path& path : {DemoIssuePath(), EnglishIssuePath()}) {
    SCOPED_TRACE(path.string());
    const issue::Bytes file = FileBytes(path);
    ASSERT_FALSE(file.empty());
    const std::filesystem::path folder = FreshFolder() / "sources";
    issue::ExtractIssue(file, path.string(), folder, /*raw=*/false);
    EXPECT_EQ(issue::BuildIssueFromManifest(folder / "manifest.toml"), file);
  }
  // The English issue's menus come back as the manifest's own tables, not as a raw entry.
  const std::filesystem::path folder = FreshFolder() / "english";
  issue::ExtractIssue(FileBytes(EnglishIssuePath()), "english", folder, /*raw=*/false);
  const issue::Manifest manifest = issue::ReadWholeManifest(folder / "manifest.toml");
  EXPECT_EQ(manifest.menus.size(), 3u);
  EXPECT_TRUE(manifest.farewell.has_value());
}

TEST(ExampleIssues, NewWritesTheEnglishIssuesSourcesWhichBuildAtOnce) {
  if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "pelko-issue is not built";
  const std::filesystem::path folder = FreshFolder();
  std::string out;
  ASSERT_EQ(RunShellCommand(folder, kTool.string() + " new mymag", &out), 0) << out;
  ASSERT_EQ(RunShellCommand(folder, kTool.string() + " build mymag/manifest.toml -o my.exe", &out),
            0)
      << out;
  EXPECT_EQ(FileBytes(folder / "my.exe"), FileBytes(EnglishIssuePath()));
  // A folder that holds anything is left alone.
  EXPECT_EQ(RunShellCommand(folder, kTool.string() + " new mymag", &out), 1);
  EXPECT_EQ(out, "pelko-issue: mymag: exists and is not an empty folder\n");
}

}  // namespace
}  // namespace pelko::test
