// Opening an issue file on the emulated PC: the path line, the directory, loading entries, and
// the start-up check that stops on a damaged file with a message naming what is wrong.
#include "overlay/overlay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "context/magazine.h"
#include "issue_format/bound_trailer.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/little_endian.h"
#include "tests/support/test_issue.h"
#include "tests/support/test_pc.h"
#include "tools/issue/encoder/lz91_greedy.h"
#include "tools/issue/encoder/lz91_writer.h"
#include "tools/issue/file/bound_file.h"
#include "tools/issue/file/issue_file.h"

namespace pelko {
namespace {

using test::Bytes;

emu::PcConfig ConfigFor(const std::filesystem::path& path) {
  emu::PcConfig config;
  config.own_path = path.string();
  return config;
}

struct Opening {
  std::string console;
  int exit_code = -1;  // -1: OpenOverlay returned
};

Opening Open(const std::filesystem::path& path) {
  test::TestPc bench(ConfigFor(path));
  Opening opening;
  try {
    OpenOverlay(bench.m);
  } catch (const emu::ProgramExit& exit) {
    opening.exit_code = exit.code;
  }
  opening.console = bench.console.str();
  return opening;
}

Opening Open(const Bytes& file) {
  return Open(test::WriteTempFile(file));
}

std::string DamageLine(Opening& opening) {
  const size_t line_end = opening.console.find('\n');
  return opening.console.substr(line_end + 1);
}

TEST(OpenOverlay, ReadsTheDirectoryAndLoadsEntries) {
  const std::vector<Bytes> entries = test::MakeTestEntries();
  test::TestPc bench(ConfigFor(test::TestIssuePath()));
  OpenOverlay(bench.m);
  EXPECT_EQ(bench.console.str(), "Overlay file : " + test::TestIssuePath().string() + "\n");
  EXPECT_EQ(bench.m.overlay.directory[61], kUnusedSlotValue);
  EXPECT_EQ(bench.m.overlay.directory[511], kUnusedSlotValue);
  // The last entries lie less than 65,000 bytes before the end: their reads come up short.
  for (const EntryIndex i : {EntryIndex{60}, EntryIndex{0}, EntryIndex{4}, EntryIndex{3}}) {
    LoadEntry(bench.m, i);
    EXPECT_TRUE(std::equal(entries[i].begin(), entries[i].end(), bench.m.picture_buffer.begin()))
        << i;
  }
  // The font after a button bar leaves the rest of the bar in place.
  EXPECT_TRUE(std::equal(entries[4].begin() + kFontEntrySize, entries[4].end(),
                         bench.m.picture_buffer.begin() + kFontEntrySize));
}

// Streams that build never writes (markers elsewhere or none, other end-code bits, a short
// length in the extra byte) and texts that break the authoring rules load exactly.
TEST(OpenOverlay, AnIssueMadeElsewhereLoadsEveryEntryExactly) {
  const std::vector<Bytes> entries = test::MakeEntriesMadeElsewhere();
  test::TestPc bench(
      ConfigFor(test::WriteTempFile(test::BuildIssueMadeElsewhere(entries), "elsewhere.exe")));
  OpenOverlay(bench.m);
  for (EntryIndex i = 0; i < kIssueEntryCount; ++i) {
    LoadEntry(bench.m, i);
    EXPECT_TRUE(std::equal(entries[i].begin(), entries[i].end(), bench.m.picture_buffer.begin()))
        << i;
  }
}

TEST(OpenOverlay, ShortDirectoryEndsTheRun) {
  Bytes file = test::BuildIssueFile(test::MakeTestEntries());
  const size_t directory_at = file[30] | (file[31] << 8);
  file.resize(directory_at + kDirectorySize - 1);
  Opening opening = Open(file);
  EXPECT_EQ(opening.exit_code, 1);
  EXPECT_EQ(DamageLine(opening), "Overlay hiba #2. (directory at " + std::to_string(directory_at) +
                                     " runs past the end of the issue)\n");
}

// An issue whose entry `index` is the given stream, every other entry sound.
Bytes IssueWithStream(EntryIndex index, const Bytes& stream) {
  static const std::vector<Bytes> sound = [] {
    std::vector<Bytes> made;
    for (const Bytes& entry : test::MakeTestEntries()) made.push_back(issue::EncodeGreedy(entry));
    return made;
  }();
  std::vector<Bytes> streams = sound;
  streams[index] = stream;
  return issue::LayOutIssue(streams);
}

Bytes StreamPastTheOutput() {
  issue::StreamWriter writer;
  writer.Put({issue::TokenKind::kLiteral, 1, 0}, 'X');
  for (int k = 0; k < 256; ++k) writer.Put({issue::TokenKind::kExtraMatch, 256, 1}, 0);
  return writer.Finish();
}

TEST(OpenOverlay, DamagedEntriesEndTheRunNamingTheFault) {
  struct Case {
    EntryIndex index;
    Bytes stream;
    const char* message;
  };
  const Bytes article_too_long = issue::EncodeGreedy(Bytes(65536, 'x'));
  const Bytes small_picture = issue::EncodeGreedy(Bytes(64785, 1));
  const Case cases[] = {
      {12,
       {0x00, 0x00, 0xFF, 0x00, 0xF0, 0x00},
       "entry 12: refers back before the start of its output"},
      {5, small_picture, "entry 5: expands to 64785 bytes, a picture has 64786"},
      {4, issue::EncodeGreedy(Bytes(10, 1)),
       "entry 4: expands to 10 bytes, the button bar has 31506"},
      {3, issue::EncodeGreedy({}), "entry 3: expands to 0 bytes, the font has 4096"},
      {7, article_too_long, "entry 7: expands to 65536 bytes, an article has at most 65535"},
      {59, StreamPastTheOutput(), "entry 59: expands past 65,536 bytes"},
      {60, {0xFF, 0xFF, 'a'}, "entry 60: stream runs past the end of the issue"},
  };
  for (const Case& c : cases) {
    Bytes file = IssueWithStream(c.index, c.stream);
    if (c.index == 60) file.resize(file.size() - 9);  // the zeros behind it and more
    Opening opening = Open(file);
    EXPECT_EQ(opening.exit_code, 1) << c.message;
    EXPECT_EQ(DamageLine(opening), std::string("Overlay hiba #2. (") + c.message + ")\n");
  }
}

TEST(OpenOverlay, StreamLongerThanOneReadIsDamage) {
  Bytes noise(65000 * 2);
  uint32_t state = 1;
  for (uint8_t& b : noise) b = static_cast<uint8_t>((state = state * 1103515245 + 12345) >> 16);
  Bytes stream = issue::EncodeGreedy(std::span(noise).first(60000));
  stream.resize(65000 + 10, 0xFF);  // literal flags and bytes on past the read
  Opening opening = Open(IssueWithStream(8, stream));
  EXPECT_EQ(opening.exit_code, 1);
  EXPECT_EQ(DamageLine(opening), "Overlay hiba #2. (entry 8: stream runs past 65,000 bytes)\n");
}

// The test issue behind a stand-in for the program's own bytes, with the trailer after it.
Bytes BoundTestIssue() {
  const Bytes program(3001, 0xC3);  // not a multiple of 16: offsets must not rely on alignment
  return issue::BindIssue(program, test::BuildIssueFile(test::MakeTestEntries()));
}

TEST(OpenOverlay, ABoundIssueIsReadFromBehindTheProgram) {
  const std::vector<Bytes> entries = test::MakeTestEntries();
  test::TestPc bench(ConfigFor(test::WriteTempFile(BoundTestIssue(), "bound")));
  OpenOverlay(bench.m);
  EXPECT_EQ(bench.m.overlay.issue_start, 3001u);
  EXPECT_EQ(bench.m.overlay.directory[61], kUnusedSlotValue);
  for (const EntryIndex i : {EntryIndex{60}, EntryIndex{0}, EntryIndex{3}}) {
    LoadEntry(bench.m, i);
    EXPECT_TRUE(std::equal(entries[i].begin(), entries[i].end(), bench.m.picture_buffer.begin()))
        << i;
  }
}

TEST(OpenOverlay, ABoundFileWithoutASoundTrailerIsRefused) {
  const Bytes bound = BoundTestIssue();
  const std::string length = std::to_string(bound.size() - 3001 - kBoundTrailerSize);
  const size_t trailer_at = bound.size() - kBoundTrailerSize;
  const std::string no_test_word = "Overlay hiba #1. (test word not found)\n";
  struct Case {
    size_t at;  // the byte changed, or the file's size for a file cut short by one byte
    std::string message;
  };
  const Case cases[] = {
      {trailer_at, "Overlay hiba #2. (bound trailer places the issue at 3002 with " + length +
                       " bytes, which does not end where the trailer begins)\n"},
      {trailer_at + 4, "Overlay hiba #2. (bound trailer places the issue at 3001 with " +
                           std::to_string(std::stoul(length) + 1) +
                           " bytes, which does not end where the trailer begins)\n"},
      {bound.size() - 1, no_test_word},  // the mark's last letter
      {bound.size(), no_test_word},
  };
  for (const Case& c : cases) {
    Bytes file = bound;
    if (c.at == file.size()) {
      file.pop_back();
    } else {
      file[c.at] += 1;
    }
    Opening opening = Open(file);
    EXPECT_EQ(opening.exit_code, 1) << c.at;
    EXPECT_EQ(DamageLine(opening), c.message);
  }
}

// A slot whose sum with the issue's start wraps past 2^32 lands on the program's bytes before
// the issue; one that names bytes past the issue's end lands on the trailer. Either is refused
// as the tools refuse it, though the bytes there hold a sound stream.
TEST(OpenOverlay, AnEntryOutsideTheIssuesOwnBytesIsDamage) {
  const Bytes bound = BoundTestIssue();
  const Bytes issue(bound.begin() + 3001, bound.end() - kBoundTrailerSize);
  const size_t directory_at = ReadWord(issue, kDirectoryPositionOffset) + 3001;
  const uint32_t slot_7 = ReadDoubleWord(bound, directory_at + 4 * 7);
  const uint32_t slot_8 = ReadDoubleWord(bound, directory_at + 4 * 8);
  const Bytes article_stream(issue.begin() + slot_7, issue.begin() + slot_8);
  ASSERT_LT(article_stream.size(), 2900u);
  const struct {
    uint32_t slot;
    std::string message;
  } cases[] = {
      {static_cast<uint32_t>((uint64_t{1} << 32) - 3001 + 100),
       "its offset " + std::to_string((uint64_t{1} << 32) - 2901) + " lies outside the issue's " +
           std::to_string(issue.size()) + " bytes"},
      {static_cast<uint32_t>(issue.size()), "its offset " + std::to_string(issue.size()) +
                                                " lies outside the issue's " +
                                                std::to_string(issue.size()) + " bytes"},
      {static_cast<uint32_t>(issue.size() - 2), "stream runs past the end of the issue"},
  };
  for (const auto& [slot, message] : cases) {
    Bytes file = bound;
    std::copy(article_stream.begin(), article_stream.end(), file.begin() + 100);  // sound there
    PutDoubleWord(file, directory_at + 4 * 7, slot);
    Opening opening = Open(file);
    EXPECT_EQ(opening.exit_code, 1) << message;
    EXPECT_EQ(DamageLine(opening), "Overlay hiba #2. (entry 7: " + message + ")\n");
  }
}

// A sparse file of more than 4 GiB: its size taken modulo 2^32 made it look like the issue
// before it with a trailer. Whole, it is larger than any bound program.
TEST(OpenOverlay, AFileLargerThanABoundProgramCanBeIsRefused) {
  const Bytes issue = test::BuildIssueFile(test::MakeTestEntries());
  const std::filesystem::path path = test::WriteTempFile(issue, "sparse");
  {
    std::ofstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>((uint64_t{1} << 32) + issue.size()));
    const BoundTrailer trailer = MakeBoundTrailer({0, static_cast<uint32_t>(issue.size())});
    out.write(reinterpret_cast<const char*>(trailer.data()), trailer.size());
    ASSERT_TRUE(out) << "the file system cannot hold a sparse file of 4 GiB";
  }
  Opening opening = Open(path);
  std::filesystem::remove(path);
  EXPECT_EQ(opening.exit_code, 1);
  EXPECT_EQ(DamageLine(opening),
            "Overlay hiba #2. (more than 272,469,336 bytes, the most a bound program has)\n");

  // A file of its own holds no more than an issue file can.
  Bytes long_file = issue;
  long_file.resize(4033865);
  Opening too_long = Open(long_file);
  EXPECT_EQ(DamageLine(too_long),
            "Overlay hiba #2. (more than 4,033,864 bytes, the most an issue file has)\n");
}

}  // namespace
}  // namespace pelko
