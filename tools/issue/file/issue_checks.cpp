// The checks of `verify`: the damage that the program refuses, then, as notes, how the executable
// header, the directory's slots, the streams and their padding, the marker and the content of
// every entry by its kind differ from what build writes.
#include "tools/issue/file/issue_checks.h"

#include <algorithm>

#include "issue_format/entry_kinds.h"
#include "issue_format/little_endian.h"
#include "issue_format/overlay_layout.h"
#include "tools/issue/encoder/lz91_tokens.h"
#include "tools/issue/encoder/lz91_walk.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/sources/article_text.h"
#include "tools/issue/sources/files.h"
#include "tools/issue/sources/tga.h"

namespace pelko::issue {
namespace {

constexpr size_t kStandardHeaderSize = 28;
constexpr size_t kPage = 512;
constexpr size_t kParagraph = 16;

std::string EntryName(int i) {
  return "entry " + std::to_string(i) + ": ";
}

void CheckHeader(std::span<const uint8_t> file, std::vector<std::string>& notes) {
  if (file.size() < kHeaderBlockSize) notes.push_back("shorter than the 128-byte header block");
  if (file.size() < kStandardHeaderSize + 4) return;
  if (file[0] != 'M' || file[1] != 'Z') notes.push_back("no MZ executable signature");
  const size_t pages = ReadWord(file, 4), last_page = ReadWord(file, 2);
  const size_t image_end = pages == 0 ? 0 : (pages - 1) * kPage + (last_page ? last_page : kPage);
  const size_t header_size = ReadWord(file, 8) * kParagraph;
  const size_t relocations_end = ReadWord(file, 24) + 4 * ReadWord(file, 6);
  if (last_page >= kPage) notes.push_back("header: bytes in the last page above 511");
  if (header_size < kStandardHeaderSize + 4 || header_size > image_end) {
    notes.push_back("header: header size does not fit the executable");
  }
  if (ReadWord(file, 6) != 0 && relocations_end > header_size) {
    notes.push_back("header: relocation table outside the header");
  }
  if (ReadWord(file, 12) != 0xFFFF) notes.push_back("header: maximum allocation is not FFFFh");
  if (image_end != ReadWord(file, kDirectoryPositionOffset)) {
    notes.push_back("the directory does not stand directly after the load image (" +
                    std::to_string(image_end) + ")");
  }
}

// Markers and the forms of the tokens, from the plain decoder's walk.
void CheckTokens(std::span<const uint8_t> stream, int i, std::vector<std::string>& notes) {
  std::vector<uint8_t> output(kBufferSize);
  std::vector<WalkedToken> tokens;
  WalkStream(stream, output, [&](const WalkedToken& t) { tokens.push_back(t); });
  size_t markers = 0, output_size = 0;
  bool marker_in_place = false, short_extra = false;
  for (size_t k = 0; k < tokens.size(); ++k) {
    output_size = tokens[k].output_at + tokens[k].length;
    short_extra = short_extra || (tokens[k].kind == WalkedToken::Kind::kExtraMatch &&
                                  tokens[k].length < kExtraByteMinLength);
    if (tokens[k].kind != WalkedToken::Kind::kMarker) continue;
    ++markers;
    const WalkedToken* before = k > 0 ? &tokens[k - 1] : nullptr;
    marker_in_place = before && before->output_at < kMarkerOutputSize &&
                      before->output_at + before->length >= kMarkerOutputSize;
  }
  if (output_size >= kMarkerOutputSize && (markers != 1 || !marker_in_place)) {
    notes.push_back(EntryName(i) +
                    "the marker is not once, after the token that reaches 40,960 bytes");
  }
  if (output_size < kMarkerOutputSize && markers != 0) {
    notes.push_back(EntryName(i) + "a marker in a stream below 40,960 bytes");
  }
  if (stream.size() < 3 || !std::equal(stream.end() - 3, stream.end(), std::begin(kEndCodeBytes))) {
    notes.push_back(EntryName(i) + "the end code is not 00h F0h 00h");
  }
  if (short_extra) notes.push_back(EntryName(i) + "a length below 10 takes the extra byte");
}

void CheckContent(const std::vector<uint8_t>& entry, int i, SlotKind slot_kind,
                  std::vector<std::string>& notes) {
  // An issue's own menus are checked as the program does; an entry of the wrong size is damage.
  if (!EntryKindOf(slot_kind) || !SizeFitsKind(*EntryKindOf(slot_kind), entry.size())) return;
  const EntryKind kind = *EntryKindOf(slot_kind);
  const std::string name(EntryKindName(kind));
  if (kind == EntryKind::kPicture || kind == EntryKind::kButtonBar) {
    const TgaReading tga = ReadTga(entry);
    if (!tga.picture) return notes.push_back(EntryName(i) + tga.fault);
    const bool bar = kind == EntryKind::kButtonBar;
    if (tga.picture->width != (bar ? kBarWidth : kPictureWidth)) {
      notes.push_back(EntryName(i) + "the picture's size does not fit a " + name);
    }
    if (bar && std::any_of(tga.picture->pixels.begin(), tga.picture->pixels.end(),
                           [](uint8_t p) { return p >= 16; })) {
      notes.push_back(EntryName(i) + "the button bar uses colours above 15");
    }
  }
  if (kind == EntryKind::kArticle) {
    if (const auto fault = CheckArticle(entry)) {
      notes.push_back(EntryName(i) + "line " + std::to_string(fault->line) + ", column " +
                      std::to_string(fault->column) + ": " + fault->what);
    }
  }
}

// Notes on the entries the program takes and on their layout. Where a damaged entry's stream
// ends is unknown, so the layout is checked again from the entry after the next.
void CheckEntries(std::span<const uint8_t> file, const ReadIssue& issue,
                  std::vector<std::string>& notes) {
  // Kept as a flag beside the position rather than an optional: GCC 12 takes the optional's
  // value for uninitialised on the path after a reset.
  bool position_known = true;
  size_t expected_at = size_t{issue.directory_at} + kDirectorySize;
  for (const ReadEntry& entry : issue.entries) {
    const int i = entry.slot;
    if (!entry.damage.empty()) {
      position_known = false;
      continue;
    }
    if (position_known && entry.offset != expected_at) {
      notes.push_back(EntryName(i) + "stream at " + std::to_string(entry.offset) +
                      ", expected at " + std::to_string(expected_at));
    }
    const size_t end = entry.offset + entry.result.source_size;
    CheckTokens(file.subspan(entry.offset, entry.result.source_size), i, notes);
    CheckContent(entry.expanded, i, entry.kind, notes);
    expected_at = end + StreamPadding(entry.result.source_size);
    position_known = true;
    const size_t padding_end = std::min(expected_at, file.size());
    if (expected_at > file.size() ||
        std::any_of(file.begin() + end, file.begin() + padding_end, [](uint8_t b) { return b; })) {
      notes.push_back(EntryName(i) + "the stream is not followed by its zero padding");
    }
  }
  if (position_known && expected_at != file.size() && !issue.entries.empty()) {
    notes.push_back("the file does not end with the zeros behind entry " +
                    std::to_string(issue.entries.back().slot));
  }
}

// The first slot that the program never reads (an issue without its own tree reads entries 0-60
// and a farewell text) and that holds something other than what build writes there.
void CheckUnusedSlots(const ReadIssue& issue, std::vector<std::string>& notes) {
  for (int slot = kIssueEntryCount; slot < kDirectorySlots && !issue.own_tree; ++slot) {
    if (slot == kFarewellTextSlot || issue.directory[slot] == kUnusedSlotValue) continue;
    if (slot == kIssueWordsSlot && issue.InSlot(slot)) continue;  // the issue's words
    return notes.push_back("slot " + std::to_string(slot) +
                           " is not used by the program; build writes " +
                           std::to_string(kUnusedSlotValue) + " in unused slots, this file has " +
                           std::to_string(issue.directory[slot]));
  }
}

}  // namespace

std::string ListIssue(std::span<const uint8_t> file, const std::string& name) {
  const ReadIssue issue = ReadPlayableIssue(file, name);
  std::string listing;
  for (const ReadEntry& entry : issue.entries) {
    listing += std::to_string(entry.slot) + "\t" + std::to_string(entry.offset) + "\t" +
               std::to_string(entry.result.source_size) + "\t" +
               std::to_string(entry.result.output_size) + "\t" +
               std::string(SlotKindName(entry.kind)) + "\n";
  }
  return listing;
}

Findings VerifyIssue(std::span<const uint8_t> file) {
  Findings findings;
  CheckHeader(file, findings.notes);
  const ReadIssue issue = ReadIssueFile(file);
  findings.damage = issue.damage;
  if (issue.directory.empty()) return findings;
  CheckUnusedSlots(issue, findings.notes);
  CheckEntries(file, issue, findings.notes);
  return findings;
}

}  // namespace pelko::issue
