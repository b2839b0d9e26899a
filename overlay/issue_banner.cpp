// Reading the issue's words entry quietly, before the Overlay is opened.
#include "overlay/issue_banner.h"

#include <algorithm>
#include <array>
#include <optional>

#include "context/magazine.h"
#include "issue_format/bound_trailer.h"
#include "issue_format/entry_check.h"
#include "issue_format/issue_words.h"
#include "issue_format/little_endian.h"
#include "issue_format/overlay_layout.h"
#include "overlay/overlay.h"

namespace pelko {
namespace {

// count bytes at the issue's offset, if the file has them.
std::optional<std::vector<uint8_t>> ReadAt(emu::Dos& dos, emu::FileHandle file,
                                           const BoundIssue& issue, uint32_t offset, size_t count) {
  std::vector<uint8_t> bytes(count);
  if (uint64_t{offset} + count > issue.length || !dos.Seek(file, issue.start + offset) ||
      dos.Read(file, bytes) != count) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<IssueWords> ReadWords(emu::Dos& dos, emu::FileHandle file) {
  const uint64_t size = dos.SeekToEnd(file).value_or(0);
  BoundTrailer last{};
  const size_t tail = static_cast<size_t>(std::min<uint64_t>(size, last.size()));
  const bool read = size <= UINT32_MAX && dos.Seek(file, static_cast<uint32_t>(size - tail)) &&
                    dos.Read(file, std::span(last).first(tail)) == tail;
  const TrailerReading reading = FindIssue(std::span(last).first(read ? tail : 0), size);
  if (!reading.fault.empty() || !reading.issue) return std::nullopt;
  const BoundIssue& issue = *reading.issue;
  const auto header = ReadAt(dos, file, issue, 0, kHeaderBlockSize);
  if (!header || ReadWord(*header, kTestWordOffset) != kOverlayTestWord) return std::nullopt;
  const uint32_t slot_at = ReadWord(*header, kDirectoryPositionOffset) + 4 * kIssueWordsSlot;
  const auto slot = ReadAt(dos, file, issue, slot_at, 4);
  if (!slot || ReadDoubleWord(*slot, 0) == kUnusedSlotValue) return std::nullopt;
  const uint32_t offset = ReadDoubleWord(*slot, 0);
  const uint32_t wanted = EntryReadSize(offset, issue.length);
  const auto stream = ReadAt(dos, file, issue, offset, wanted);
  if (!stream) return std::nullopt;
  std::vector<uint8_t> output(kBufferSize);
  const CheckedEntry entry = CheckStream(offset, issue.length, *stream, output);
  if (!entry.damage.empty()) return std::nullopt;
  return ReadIssueWords(std::span(output).first(entry.result.output_size));
}

}  // namespace

IssueWords ReadOwnWords(Magazine& m) {
  emu::Dos& dos = m.pc.dos();
  const std::optional<emu::FileHandle> file = dos.Open(GetOwnPath(m));
  if (!file) return {};
  const std::optional<IssueWords> words = ReadWords(dos, *file);
  dos.Close(*file);
  return words.value_or(IssueWords{});
}

std::vector<uint8_t> BannerToPrint(const IssueWords& words) {
  if (words.banner.empty()) return {};
  std::vector<uint8_t> banner(words.banner.begin(), words.banner.end());
  banner.push_back('$');
  return banner;
}

}  // namespace pelko
