// The checks of `verify`: the executable header, the directory and its slots, the streams and
// their padding, the marker, and the content of every entry by its kind.
#include "tools/issue/issue_checks.h"

#include <algorithm>

#include "overlay/format/entry_kinds.h"
#include "overlay/format/little_endian.h"
#include "overlay/format/overlay_layout.h"
#include "tools/issue/article_text.h"
#include "tools/issue/files.h"
#include "tools/issue/issue_file.h"
#include "tools/issue/lz91_tokens.h"
#include "tools/issue/lz91_walk.h"
#include "tools/issue/tga.h"

namespace pelko::issue {
namespace {

// Judges an issue file against the rules of its layout and turns what it finds into text. The
// listing throws at the first fault, while verification lets its checks append to one shared
// vector of problems. Both start from ReadIssueFile, which expands the entries. Verification then
// walks them in directory order, carrying along the position where the next stream should begin,
// and hands each stream to the token check and its expanded bytes to the content check. The header
// is checked from the raw bytes first, so its problems are reported even when the directory cannot
// be read.
constexpr size_t kStandardHeaderSize = 28;
constexpr size_t kPage = 512;
constexpr size_t kParagraph = 16;

std::string EntryName(int i) {
  return "entry " + std::to_string(i) + ": ";
}

// A file under 32 bytes gets only the length problem, because the reads below need those bytes.
// From there on each check stands alone, so one file can collect several header problems.
void CheckHeader(std::span<const uint8_t> file, std::vector<std::string>& problems) {
  if (file.size() < kHeaderBlockSize) problems.push_back("shorter than the 128-byte header block");
  if (file.size() < kStandardHeaderSize + 4) return;
  if (file[0] != 'M' || file[1] != 'Z') problems.push_back("no MZ executable signature");
  const size_t pages = ReadWord(file, 4), last_page = ReadWord(file, 2);
  // A last-page word of 0 stands for a full page: 1 page with 96 bytes ends at 96, 2 pages with 0
  // end at 512 + 512 = 1024. No pages at all gives 0, since pages - 1 would wrap around in size_t.
  const size_t image_end = pages == 0 ? 0 : (pages - 1) * kPage + (last_page ? last_page : kPage);
  const size_t header_size = ReadWord(file, 8) * kParagraph;
  const size_t relocations_end = ReadWord(file, 24) + 4 * ReadWord(file, 6);
  if (last_page >= kPage) problems.push_back("header: bytes in the last page above 511");
  if (header_size < kStandardHeaderSize + 4 || header_size > image_end) {
    problems.push_back("header: header size does not fit the executable");
  }
  // The table's place matters only when there are relocations: 3 of them at offset 28 end at 28 +
  // 4 * 3 = 40, outside a 32-byte header.
  if (ReadWord(file, 6) != 0 && relocations_end > header_size) {
    problems.push_back("header: relocation table outside the header");
  }
  if (ReadWord(file, 12) != 0xFFFF) problems.push_back("header: maximum allocation is not FFFFh");
  if (ReadWord(file, kTestWordOffset) != kOverlayTestWord)
    problems.push_back("header: test word is not 1995");
  if (image_end != ReadWord(file, kDirectoryPositionOffset)) {
    problems.push_back("the directory does not stand directly after the load image (" +
                       std::to_string(image_end) + ")");
  }
}

// Markers and the forms of the tokens, from the plain decoder's walk.
void CheckTokens(std::span<const uint8_t> stream, int i, std::vector<std::string>& problems) {
  // Scratch space for the walk; the checks below use only the list of tokens.
  std::vector<uint8_t> output(kBufferSize);
  std::vector<WalkedToken> tokens;
  WalkStream(stream, output, [&](const WalkedToken& t) { tokens.push_back(t); });
  size_t markers = 0, output_size = 0;
  bool marker_in_place = false;
  for (size_t k = 0; k < tokens.size(); ++k) {
    output_size = tokens[k].output_at + tokens[k].length;
    if (tokens[k].kind != WalkedToken::Kind::kMarker) continue;
    ++markers;
    const WalkedToken* before = k > 0 ? &tokens[k - 1] : nullptr;
    // The token before the marker must cross the limit: one at 40,958 with length 5 ends at 40,963
    // and passes, one that begins at 40,960 comes too late. A marker that opens the stream has no
    // token before it and fails.
    marker_in_place = before && before->output_at < kMarkerOutputSize &&
                      before->output_at + before->length >= kMarkerOutputSize;
  }
  if (output_size >= kMarkerOutputSize && (markers != 1 || !marker_in_place)) {
    problems.push_back(EntryName(i) +
                       "the marker is not once, after the token that reaches 40,960 bytes");
  }
  if (output_size < kMarkerOutputSize && markers != 0) {
    problems.push_back(EntryName(i) + "a marker in a stream below 40,960 bytes");
  }
  // The length is tested first, since stream.end() - 3 would point before a shorter stream.
  if (stream.size() < 3 || !std::equal(stream.end() - 3, stream.end(), std::begin(kEndCodeBytes))) {
    problems.push_back(EntryName(i) + "the end code is not 00h F0h 00h");
  }
}

void CheckContent(const std::vector<uint8_t>& entry, int i, std::vector<std::string>& problems) {
  const EntryKind kind = KindOfEntry(i);
  const std::string name(EntryKindName(kind));
  // An entry of the wrong size gets this one problem; its content is not read any further.
  if (!SizeFitsKind(kind, static_cast<uint32_t>(entry.size()))) {
    problems.push_back(EntryName(i) + std::to_string(entry.size()) + " bytes do not fit a " + name);
    return;
  }
  if (kind == EntryKind::kPicture || kind == EntryKind::kButtonBar) {
    const TgaReading tga = ReadTga(entry);
    if (!tga.picture) return problems.push_back(EntryName(i) + tga.fault);
    const bool bar = kind == EntryKind::kButtonBar;
    if (tga.picture->width != (bar ? kBarWidth : kPictureWidth)) {
      problems.push_back(EntryName(i) + "the picture's size does not fit a " + name);
    }
    // The bar must keep to colours 0 to 15; a full picture may use higher ones.
    if (bar && std::any_of(tga.picture->pixels.begin(), tga.picture->pixels.end(),
                           [](uint8_t p) { return p >= 16; })) {
      problems.push_back(EntryName(i) + "the button bar uses colours above 15");
    }
  }
  if (kind == EntryKind::kArticle) {
    if (const auto fault = CheckArticle(entry)) {
      problems.push_back(EntryName(i) + "line " + std::to_string(fault->line) + ", column " +
                         std::to_string(fault->column) + ": " + fault->what);
    }
  }
}

// Streams must stand in directory order without gaps. A stream that is out of place but decodes is
// still checked, and the expectation for the next one restarts from where this one really ends.
void CheckEntries(std::span<const uint8_t> file, const ReadIssue& issue,
                  std::vector<std::string>& problems) {
  size_t expected_at = size_t{issue.directory_at} + kDirectorySize;
  for (int i = 0; i < kIssueEntryCount; ++i) {
    const ReadEntry& entry = issue.entries[i];
    if (entry.offset != expected_at) {
      problems.push_back(EntryName(i) + "stream at " + std::to_string(entry.offset) +
                         ", expected at " + std::to_string(expected_at));
    }
    if (entry.result.status != DecompressStatus::kOk) {
      problems.push_back(EntryName(i) + DescribeStatus(entry.result.status));
      return;  // where the next stream should begin is unknown
    }
    const size_t end = entry.offset + entry.result.source_size;
    CheckTokens(file.subspan(entry.offset, entry.result.source_size), i, problems);
    CheckContent(entry.expanded, i, problems);
    expected_at = end + StreamPadding(entry.result.source_size);
    // The padding may be cut off by the end of the file, so the scan for non-zero bytes stops
    // there; the missing part is a problem by itself.
    const size_t padding_end = std::min(expected_at, file.size());
    if (expected_at > file.size() ||
        std::any_of(file.begin() + end, file.begin() + padding_end, [](uint8_t b) { return b; })) {
      problems.push_back(EntryName(i) + "the stream is not followed by its zero padding");
    }
  }
  // Fails for bytes left over behind the last padding as well as for a file that ends too early.
  if (expected_at != file.size())
    problems.push_back("the file does not end with the zeros behind entry 60");
}

}  // namespace

std::string ListIssue(std::span<const uint8_t> file, const std::string& name) {
  const ReadIssue issue = ReadIssueFile(file);
  if (!issue.fault.empty()) throw IssueError(name + ": " + issue.fault);
  std::string listing;
  for (int i = 0; i < kIssueEntryCount; ++i) {
    const ReadEntry& entry = issue.entries[i];
    if (entry.result.status != DecompressStatus::kOk) {
      throw IssueError(name + ": " + EntryName(i) + DescribeStatus(entry.result.status));
    }
    listing += std::to_string(i) + "\t" + std::to_string(entry.offset) + "\t" +
               std::to_string(entry.result.source_size) + "\t" +
               std::to_string(entry.result.output_size) + "\t" +
               std::string(EntryKindName(KindOfEntry(i))) + "\n";
  }
  return listing;
}

// A fault in reaching the directory ends the work early, because the slot and entry checks need
// its values.
std::vector<std::string> VerifyIssue(std::span<const uint8_t> file) {
  std::vector<std::string> problems;
  CheckHeader(file, problems);
  const ReadIssue issue = ReadIssueFile(file);
  if (!issue.fault.empty()) {
    problems.push_back(issue.fault);
    return problems;
  }
  // Only the first wrong slot is reported, so a spoiled tail of the directory adds one line.
  for (int slot = kIssueEntryCount; slot < kDirectorySlots; ++slot) {
    if (issue.directory[slot] != kUnusedSlotValue) {
      problems.push_back("slot " + std::to_string(slot) + " is not 47");
      break;
    }
  }
  CheckEntries(file, issue, problems);
  return problems;
}

}  // namespace pelko::issue
