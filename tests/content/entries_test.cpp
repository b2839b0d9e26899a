// The demo issue as a whole: the issue tool accepts it, and every entry expands to its kind.
#include <gtest/gtest.h>

#include <string>

#include "issue_format/entry_kinds.h"
#include "tests/content/demo_issue.h"
#include "tests/support/shell_command.h"

namespace pelko::test {
namespace {

// Bounds on an article's expanded size in bytes, both inclusive: 1500 to 12288.
constexpr uint32_t kSmallestArticle = 1500, kLargestArticle = 12 * 1024;

TEST(DemoIssue, PassesTheIssueToolsVerify) {
  const std::string tool = PELKO_BINARY_DIR "/tools/issue/pelko-issue" PELKO_EXE_SUFFIX;
  const std::string command = tool + " verify " + DemoIssuePath().string();
  std::string out;
  // The tool's exit status is the verdict; its output is captured only to explain a failure.
  EXPECT_EQ(RunShellCommand(FreshFolder(), command, &out), 0) << command << ": " << out;
}

TEST(DemoIssue, EveryEntryExpandsToItsKind) {
  const issue::ReadIssue& issue = DemoIssue();
  // Comparing with an empty list, rather than asking empty(), prints the damage found when this
  // fails.
  ASSERT_EQ(issue.damage, std::vector<std::string>{}) << DemoIssuePath();
  // Fatal because the loop below indexes entries 0 to 60 without checking again.
  ASSERT_EQ(issue.entries.size(), 61u);
  for (int i = 0; i <= 60; ++i) {
    const issue::ReadEntry& entry = issue.entries[i];
    const EntryKind kind = KindOfEntry(i);
    // Added to each failure in this pass, so that a bare size or status can be traced to its
    // entry.
    SCOPED_TRACE("entry " + std::to_string(i) + " (" + std::string(EntryKindName(kind)) + ")");
    EXPECT_EQ(entry.result.status, DecompressStatus::kOk);
    EXPECT_TRUE(SizeFitsKind(kind, entry.result.output_size)) << entry.result.output_size;
    if (kind == EntryKind::kPicture || kind == EntryKind::kButtonBar) {
      const issue::TgaReading reading = issue::ReadTga(entry.expanded);
      // This has to stop the test, since the next line dereferences the picture.
      ASSERT_TRUE(reading.picture) << reading.fault;
      // Only two kinds reach this line, so whatever is not a 320-wide picture is the 640-wide
      // button bar.
      EXPECT_EQ(reading.picture->width, kind == EntryKind::kPicture ? 320 : 640);
    }
    if (kind == EntryKind::kArticle) {
      EXPECT_GE(entry.result.output_size, kSmallestArticle);
      EXPECT_LE(entry.result.output_size, kLargestArticle);
    }
  }
}

}  // namespace
}  // namespace pelko::test
