// Files that plainly are no issue, told by their first bytes; issues and unknown bytes are left
// to the checks of the issue's own header.
#include "issue_format/file_kind.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "issue_format/bound_trailer.h"
#include "tests/support/host_system.h"
#include "tests/support/test_issue.h"

namespace pelko {
namespace {

using test::Bytes;

Bytes Of(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// A DOS stub whose header word at 0x3C points to the PE signature at 0x40.
Bytes WindowsProgram() {
  Bytes program(0x80, 0);
  program[0] = 'M', program[1] = 'Z', program[0x3C] = 0x40;
  program[0x40] = 'P', program[0x41] = 'E';
  return program;
}

TEST(FileKind, TellsTheCommonFilesAndLeavesTheRest) {
  Bytes dos_program = WindowsProgram();
  dos_program[0x40] = 'N';  // a pointer that leads elsewhere
  const struct {
    const char* name;
    Bytes head;
    std::string kind;
  } cases[] = {
      {"empty", {}, "an empty file"},
      {"PNG", Of("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"), "a PNG picture"},
      {"ZIP", Of("PK\x03\x04\x14\0\0\0"), "a ZIP archive"},
      {"empty ZIP", Of("PK\x05\x06\0\0\0\0"), "a ZIP archive"},
      {"ELF",
       Of("\x7f"
          "ELF\x02\x01\x01\0"),
       "a program with no issue bound to it"},
      {"PE", WindowsProgram(), "a Windows program"},
      {"UTF-8 text", Of("Szép napot!\r\n\tÁrvíztűrő tükörfúrógép\f\x1a"), "a text file"},
      {"code-page text", {'K', 0xA0, 'r', 0x82, '\n'}, "a text file"},
      {"binary", {'t', 'e', 'x', 't', 0x00}, ""},
      {"DOS program", dos_program, ""},
      {"issue", test::BuildIssueFile(test::MakeTestEntries()), ""},
      {"a DOS program's first bytes", Of("MZ"), ""},
  };
  for (const auto& c : cases) {
    const Bytes head(c.head.begin(), c.head.begin() + std::min(c.head.size(), kFileKindHeadSize));
    EXPECT_EQ(PlainFileKind(head, c.head.size()), c.kind) << c.name;
  }
}

TEST(FileKind, OfAPathLooksAtFoldersAndTrailers) {
  const std::filesystem::path png = test::WriteTempFile(Of("\x89PNG\r\n\x1a\n"), "picture.png");
  EXPECT_EQ(PlainFileKindOf(png), "a PNG picture");
  EXPECT_EQ(NotAnIssueFile(png, "a PNG picture"),
            png.string() + ": a PNG picture, not an issue file");
  EXPECT_EQ(PlainFileKindOf(png.parent_path()), "a folder");
  EXPECT_EQ(PlainFileKindOf("/no/such/file"), "");
  EXPECT_EQ(PlainFileKindOf("/dev/null"), test::kWindows ? "" : "a device");

  // A program with an issue bound to it is for the trailer's reader, sound or not.
  Bytes bound =
      Of("\x7f"
         "ELF\x02\x01\x01\0");
  const Bytes issue = test::BuildIssueFile(test::MakeTestEntries());
  bound.insert(bound.end(), issue.begin(), issue.end());
  const BoundTrailer trailer = MakeBoundTrailer({8, static_cast<uint32_t>(issue.size())});
  bound.insert(bound.end(), trailer.begin(), trailer.end());
  EXPECT_EQ(PlainFileKindOf(test::WriteTempFile(bound, "bound")), "");
  bound[bound.size() - kBoundTrailerSize] ^= 1;  // the issue's start moved: a damaged trailer
  EXPECT_EQ(PlainFileKindOf(test::WriteTempFile(bound, "damaged")), "");
}

}  // namespace
}  // namespace pelko
