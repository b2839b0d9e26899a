// Reading and writing the bound program's trailer.
#include "overlay/format/bound_trailer.h"

#include <algorithm>

#include "overlay/format/little_endian.h"

namespace pelko {
namespace {

// Turns an issue's start and length into the file's closing bytes and back through one set of
// offsets, and on reading accepts only an issue that ends exactly where those bytes begin.
constexpr size_t kStartAt = 0;
constexpr size_t kLengthAt = 4;
constexpr size_t kMarkAt = 8;
// The issue must at least hold the header words that name its test word and directory.
constexpr uint32_t kSmallestIssue = 32;

}  // namespace

TrailerReading ReadBoundTrailer(std::span<const uint8_t, kBoundTrailerSize> trailer,
                                uint64_t file_size) {
  // Without the mark the other eight bytes mean nothing, so the result has neither issue nor
  // fault.
  if (!std::equal(kBoundTrailerMark.begin(), kBoundTrailerMark.end(), trailer.begin() + kMarkAt)) {
    return {};
  }
  const BoundIssue issue{ReadDoubleWord(trailer, kStartAt), ReadDoubleWord(trailer, kLengthAt)};
  // Summed in 64 bits so that large values cannot wrap into a match: start 1000 and length 500
  // need a file of 1516 bytes.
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
  return {issue, {}};
}

// Checks nothing: a length under 32 is written here but refused on reading.
BoundTrailer MakeBoundTrailer(BoundIssue issue) {
  BoundTrailer bytes{};
  PutDoubleWord(bytes, kStartAt, issue.start);
  PutDoubleWord(bytes, kLengthAt, issue.length);
  std::copy(kBoundTrailerMark.begin(), kBoundTrailerMark.end(), bytes.begin() + kMarkAt);
  return bytes;
}

}  // namespace pelko
