// Reading and writing the bound program's trailer.
#include "issue_format/bound_trailer.h"

#include <algorithm>

#include "issue_format/grouped.h"
#include "issue_format/little_endian.h"

namespace pelko {
namespace {

// Locates an issue from a file's size and its last 16 bytes, and builds those bytes for a bound
// file. FindIssue hands a full 16 bytes to ReadBoundTrailer and takes an issue or a fault from it
// as final. A reading with both left empty means that the mark is absent, and then the whole file
// counts as the issue. Reader and writer share these three offsets.
constexpr size_t kStartAt = 0;
constexpr size_t kLengthAt = 4;
constexpr size_t kMarkAt = 8;
// The issue must at least hold the header words that name its test word and directory.
constexpr uint32_t kSmallestIssue = 32;

TrailerReading TooLargeForABoundProgram() {
  return {std::nullopt,
          "more than " + Grouped(kLargestBoundFileSize) + " bytes, the most a bound program has"};
}

}  // namespace

TrailerReading ReadBoundTrailer(std::span<const uint8_t, kBoundTrailerSize> trailer,
                                uint64_t file_size) {
  if (!std::equal(kBoundTrailerMark.begin(), kBoundTrailerMark.end(), trailer.begin() + kMarkAt)) {
    return {};
  }
  if (file_size > kLargestBoundFileSize) return TooLargeForABoundProgram();
  const BoundIssue issue{ReadDoubleWord(trailer, kStartAt), ReadDoubleWord(trailer, kLengthAt)};
  // Summed in 64 bits, since two large 32-bit fields could wrap round and match by chance. Start
  // 1000 and length 500 need a file of exactly 1516 bytes.
  const uint64_t end = uint64_t{issue.start} + issue.length + kBoundTrailerSize;
  if (end != file_size) {
    return {std::nullopt, "bound trailer places the issue at " + std::to_string(issue.start) +
                              " with " + std::to_string(issue.length) +
                              " bytes, which does not end where the trailer begins"};
  }
  if (issue.length < kSmallestIssue) {
    return {std::nullopt,
            "bound trailer names an issue of only " + std::to_string(issue.length) + " bytes"};
  }
  if (issue.length > kLargestIssueFileSize) {
    return {std::nullopt, "bound trailer names an issue of " + Grouped(issue.length) +
                              " bytes, more than the " + Grouped(kLargestIssueFileSize) +
                              " an issue file has"};
  }
  return {issue, {}};
}

TrailerReading FindIssue(std::span<const uint8_t> last, uint64_t file_size) {
  if (file_size > kLargestBoundFileSize) return TooLargeForABoundProgram();  // marked or not
  if (last.size() == kBoundTrailerSize) {
    TrailerReading bound = ReadBoundTrailer(last.first<kBoundTrailerSize>(), file_size);
    if (bound.issue || !bound.fault.empty()) return bound;
  }
  if (file_size > kLargestIssueFileSize) {
    return {std::nullopt,
            "more than " + Grouped(kLargestIssueFileSize) + " bytes, the most an issue file has"};
  }
  // The cast loses nothing: the size is at most kLargestIssueFileSize here, well within the 32-bit
  // limit asserted in the header.
  return {BoundIssue{0, static_cast<uint32_t>(file_size)}, {}};
}

// Checks nothing itself: unless these bytes directly follow the issue and end the file,
// ReadBoundTrailer refuses it.
BoundTrailer MakeBoundTrailer(BoundIssue issue) {
  BoundTrailer bytes{};
  PutDoubleWord(bytes, kStartAt, issue.start);
  PutDoubleWord(bytes, kLengthAt, issue.length);
  std::copy(kBoundTrailerMark.begin(), kBoundTrailerMark.end(), bytes.begin() + kMarkAt);
  return bytes;
}

}  // namespace pelko
