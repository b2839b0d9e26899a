// The issue file's layout as the tool builds it, reading it back, and what `verify` finds in
// damaged or irregular files.
#include "tools/issue/file/issue_file.h"

#include <gtest/gtest.h>

#include "overlay/overlay.h"
#include "tests/support/test_issue.h"
#include "tools/issue/encoder/lz91_greedy.h"
#include "tools/issue/file/issue_checks.h"

namespace pelko::issue {
namespace {

// Reads a 16-bit word with its low byte first, the order that an executable's header uses. Nothing
// checks the range, so at + 1 must lie inside b. The bytes CBh 07h at offset 28, for example, give
// 07CBh, which is 1995.
uint32_t Word(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8);
}
// The directory starts where header word 30 points and has four bytes a slot, low word first, so
// slot 100 lies 400 bytes into it. The result is the stream's offset from the start of the file.
uint32_t Slot(const Bytes& file, int i) {
  const size_t at = Word(file, 30) + 4 * i;
  return Word(file, at) | (Word(file, at + 2) << 16);
}

// Built on the first call and shared by every test after it, so a test that needs a changed entry
// changes a copy.
const std::vector<Bytes>& Entries() {
  static const std::vector<Bytes> entries = test::MakeTestEntries();
  return entries;
}
// The reference is const, so the tests damage a copy and the shared file stays sound for those
// that run later.
const Bytes& SoundFile() {
  static const Bytes file = test::BuildIssueFile(Entries());
  return file;
}

TEST(IssueFile, HeaderIsAnExecutableCarryingTheTestWordAndDirectory) {
  const Bytes& file = SoundFile();
  // Word 4 counts 512-byte pages, the last one included, and word 2 tells how many bytes of that
  // last page are used. With 3 pages and 100 bytes the image ends at 2 * 512 + 100 = 1124.
  const size_t image_end = (Word(file, 4) - 1) * 512 + Word(file, 2);
  EXPECT_EQ(file[0], 'M');
  EXPECT_EQ(file[1], 'Z');
  EXPECT_EQ(Word(file, 6), 0u);  // no relocations
  EXPECT_EQ(Word(file, 12), 0xFFFFu);
  // Word 8 gives the header's size in paragraphs of 16 bytes; the loaded code starts right after
  // it.
  EXPECT_LE(Word(file, 8) * 16u, image_end);
  EXPECT_EQ(Word(file, 28), 1995u);
  // The directory begins at the first byte past the image, so DOS does not load it with the
  // program.
  EXPECT_EQ(Word(file, 30), image_end);
  const std::string image(file.begin() + Word(file, 8) * 16, file.begin() + image_end);
  // The "$" belongs to the text: DOS's print-string call stops at it.
  EXPECT_NE(image.find("PELKO issue file: open it with pelko.\r\n$"), std::string::npos);
}

TEST(IssueFile, StreamsFollowTheDirectoryWithTheirPadding) {
  const Bytes& file = SoundFile();
  const ReadIssue issue = ReadIssueFile(file);
  // Asserted, not expected, because the loop below reads the entries and means nothing on a
  // damaged file.
  ASSERT_EQ(issue.damage, std::vector<std::string>{});
  // 512 slots of 4 bytes take 2048 bytes, so the first stream follows the directory with no gap.
  EXPECT_EQ(Slot(file, 0), Word(file, 30) + 2048u);
  for (int i = 0; i < 61; ++i) {
    const ReadEntry& entry = issue.entries[i];
    ASSERT_EQ(entry.result.status, DecompressStatus::kOk) << i;
    EXPECT_EQ(entry.expanded, Entries()[i]) << i;
    const size_t end = entry.offset + entry.result.source_size;
    const size_t next = end + StreamPadding(entry.result.source_size);
    // Without six of its zeros, a stream with its padding fills whole paragraphs: 33 bytes get 21
    // zeros, and 33 + 21 - 6 = 48.
    EXPECT_EQ(next - entry.offset - 6, (entry.result.source_size + 15) / 16 * 16) << i;
    EXPECT_TRUE(std::all_of(file.begin() + end, file.begin() + next, [](uint8_t b) { return !b; }));
    // The last entry has no slot after it to compare with, so its padding must end exactly at the
    // file's end.
    EXPECT_EQ(i < 60 ? Slot(file, i + 1) : file.size(), next) << i;
  }
  for (int slot = 61; slot < 512; ++slot) ASSERT_EQ(Slot(file, slot), 47u) << slot;
  // The untouched file must give no finding at all, or the cases in Verify could not be put down
  // to their own damage.
  const Findings findings = VerifyIssue(file);
  EXPECT_TRUE(findings.damage.empty() && findings.notes.empty());
}

// A size of 32 already fills its paragraphs and gets the bare six; 33 needs 15 more to reach 48,
// so 21; 47 needs one more, so 7.
TEST(IssueFile, PaddingRunsFromSixToTwentyOneZeros) {
  EXPECT_EQ(StreamPadding(32), 6u);
  EXPECT_EQ(StreamPadding(33), 21u);
  EXPECT_EQ(StreamPadding(47), 7u);
}

TEST(IssueFile, ListGivesOneLineAnEntry) {
  const std::string listing = ListIssue(SoundFile(), "i.exe");
  const size_t second_line = listing.find('\n') + 1;
  const std::string first = listing.substr(0, second_line);
  // The fields are the entry's number, its offset, its packed size, its expanded size and its
  // kind, split by tabs.
  EXPECT_EQ(first, "0\t" + std::to_string(Slot(SoundFile(), 0)) + "\t" +
                       std::to_string(ReadIssueFile(SoundFile()).entries[0].result.source_size) +
                       "\t64786\tpicture\n");
  EXPECT_NE(listing.find("\n3\t"), std::string::npos);
  EXPECT_NE(listing.find("\t4096\tfont\n"), std::string::npos);
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 61);
}

// The issue with entry i's stream replaced.
Bytes WithStream(int i, const Bytes& stream) {
  // The entries are encoded once and kept, as the cases below call this again and again. Each call
  // copies the streams, replaces one and lays the file out anew, so the slots fit a stream of
  // another length.
  static const std::vector<Bytes> sound = [] {
    std::vector<Bytes> made;
    for (const Bytes& entry : Entries()) made.push_back(EncodeGreedy(entry));
    return made;
  }();
  std::vector<Bytes> streams = sound;
  streams[i] = stream;
  return LayOutIssue(streams);
}

// Damage is what the program refuses at start-up; notes tell where a file it plays differs from
// what build writes.
TEST(Verify, TellsDamageFromNotes) {
  // The flag picks the list in which the finding must stand; a case with false must also leave the
  // damage list empty.
  struct Case {
    const char* what;
    Bytes file;
    bool damage;
    std::string finding;
  };
  Bytes no_test_word = SoundFile();
  no_test_word[28] = 0;
  Bytes bad_slot = SoundFile();
  bad_slot[Word(bad_slot, 30) + 4 * 100] = 48;
  Bytes outside = SoundFile();
  outside[Word(outside, 30) + 4 * 20 + 3] = 0x80;  // entry 20's slot past 2 GB
  Bytes dirty_padding = SoundFile();
  // The byte just before entry 1's stream is the last zero of entry 0's padding, which is why the
  // finding names entry 0.
  dirty_padding[Slot(dirty_padding, 1) - 1] = 1;
  Bytes maxalloc = SoundFile();
  maxalloc[12] = 0;
  Bytes truncated = SoundFile();
  // Padding is at most 21 zeros, so cutting 25 bytes takes at least four from the stream itself.
  truncated.resize(truncated.size() - 25);  // into entry 60's stream
  Bytes long_line(81, 'x');
  Bytes bar_colours = Entries()[4];
  bar_colours.back() = 16;
  Bytes tga_header = Entries()[0];
  tga_header[16] = 16;
  Bytes end_code = EncodeGreedy(Entries()[9]);
  // The end code is the stream's last three bytes, so this changes its first one, from 00h to 12h.
  end_code[end_code.size() - 3] = 0x12;
  const Case cases[] = {
      {"test word", no_test_word, true, "test word not found"},
      {"truncated", truncated, true, "entry 60: stream runs past the end of the issue"},
      {"picture size", WithStream(6, EncodeGreedy(Bytes(64000, 1))), true,
       "entry 6: expands to 64000 bytes, a picture has 64786"},
      {"outside", outside, true,
       ("entry 20: its offset " + std::to_string(Slot(outside, 20)) + " lies outside the issue's " +
        std::to_string(outside.size()) + " bytes")},
      {"slot", bad_slot, false,
       "slot 100 is not used by the program; build writes 47 in unused slots, this file has 48"},
      {"padding", dirty_padding, false, "entry 0: the stream is not followed by its zero padding"},
      {"max alloc", maxalloc, false, "header: maximum allocation is not FFFFh"},
      {"no marker", WithStream(5, EncodeGreedy(Entries()[5], 1 << 20)), false,
       "entry 5: the marker is not once, after the token that reaches 40,960 bytes"},
      {"early marker", WithStream(5, EncodeGreedy(Entries()[5], 100)), false,
       "entry 5: the marker is not once, after the token that reaches 40,960 bytes"},
      {"marker in a small entry", WithStream(7, EncodeGreedy(Entries()[7], 10)), false,
       "entry 7: a marker in a stream below 40,960 bytes"},
      {"end code", WithStream(9, end_code), false, "entry 9: the end code is not 00h F0h 00h"},
      {"tga header", WithStream(0, EncodeGreedy(tga_header)), false,
       "entry 0: its TGA header is not that of an issue picture"},
      {"bar colours", WithStream(4, EncodeGreedy(bar_colours)), false,
       "entry 4: the button bar uses colours above 15"},
      {"long line", WithStream(8, EncodeGreedy(long_line)), false,
       "entry 8: line 1, column 81: line longer than 80 glyph cells"},
  };
  for (const Case& c : cases) {
    const Findings findings = VerifyIssue(c.file);
    const std::vector<std::string>& found = c.damage ? findings.damage : findings.notes;
    // Other findings may stand beside the one sought, but its text must match in full.
    EXPECT_NE(std::find(found.begin(), found.end(), c.finding), found.end())
        << c.what << ": " << (found.empty() ? "none" : found[0]);
    if (!c.damage) {
      // The message is built only when the check fails, so damage[0] is not read from an empty
      // list.
      EXPECT_TRUE(findings.damage.empty()) << c.what << ": " << findings.damage[0];
    }
  }
}

// The streams and texts another maker might write: every one is a note, and the entries read
// back exactly.
TEST(Verify, AnIssueMadeElsewhereHasNotesAndNoDamage) {
  const std::vector<Bytes> entries = test::MakeEntriesMadeElsewhere();
  const Bytes file = test::BuildIssueMadeElsewhere(entries);
  const Findings findings = VerifyIssue(file);
  EXPECT_TRUE(findings.damage.empty()) << findings.damage[0];
  const std::vector<std::string> notes = {
      "entry 0: the marker is not once, after the token that reaches 40,960 bytes",
      "entry 1: the marker is not once, after the token that reaches 40,960 bytes",
      "entry 4: the button bar uses colours above 15",
      "entry 5: its TGA header is not that of an issue picture",
      "entry 7: a marker in a stream below 40,960 bytes",
      "entry 8: the end code is not 00h F0h 00h",
      "entry 9: a length below 10 takes the extra byte",
      "entry 11: line 1, column 1: unpaired \"|\" on the line",
      "entry 12: line 1, column 3: CR without an LF after it",
      "entry 13: line 1, column 3: LF without a CR before it",
  };
  // The whole list is compared, so a missing note, an extra one or another order fails too.
  EXPECT_EQ(findings.notes, notes);
  const ReadIssue issue = ReadIssueFile(file);
  for (int i = 0; i < 61; ++i) EXPECT_EQ(issue.entries[i].expanded, entries[i]) << i;
}

}  // namespace
}  // namespace pelko::issue
