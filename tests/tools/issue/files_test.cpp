// Writing files whole: the temporary name beside the target is made exclusively, so nothing
// placed there beforehand is written through, and the written file has the usual permissions.
#include "tools/issue/sources/files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/host_system.h"
#include "tests/support/test_issue.h"
#include "tools/issue/edition/html_edition.h"
#include "tools/issue/file/bound_file.h"

namespace pelko::issue {
namespace {

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names a temporary once had: the target's with the process id.
std::filesystem::path PidName(const std::filesystem::path& path) {
  return path.string() + ".tmp-" + std::to_string(test::ProcessId());
}

TEST(WriteFileAtomically, NeverWritesThroughALinkLeftAtATemporaryName) {
  const std::filesystem::path folder = test::WriteTempFile({}, "x").parent_path();
  const std::filesystem::path victim = folder / "victim", target = folder / "out.toml";
  WriteFileAtomically(victim, std::string("kept"));
  std::error_code no_link;
  std::filesystem::create_symlink(victim, PidName(target), no_link);
  if (no_link) GTEST_SKIP() << "no symbolic link can be made here: " << no_link.message();
  WriteFileAtomically(target, std::string("written"));
  EXPECT_EQ(Contents(victim), "kept");
  EXPECT_EQ(Contents(target), "written");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));

  if (test::kWindows) return;  // Windows keeps no permission bits but read-only
  const unsigned mask = test::SetFileCreationMask(022);
  WriteFileAtomically(target, std::string("again"));
  test::SetFileCreationMask(mask);
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms(0644));  // not the 0600 of a private temporary
}

TEST(WriteHtmlEdition, NeverWritesIntoAFolderLeftAtATemporaryName) {
  const std::filesystem::path folder = test::WriteTempFile({}, "x").parent_path();
  const std::filesystem::path planted = PidName(folder / ".edition");
  std::filesystem::create_directory(planted);
  WriteHtmlEdition(ReadIssueBytes(test::TestIssuePath()), folder / "edition");
  EXPECT_TRUE(std::filesystem::is_empty(planted));
  EXPECT_TRUE(std::filesystem::exists(folder / "edition" / "index.html"));
}

}  // namespace
}  // namespace pelko::issue
