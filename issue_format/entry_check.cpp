// Checking one entry as the program reads it.
#include "issue_format/entry_check.h"

#include <algorithm>

#include "issue_format/entry_kinds.h"
#include "issue_format/overlay_layout.h"

namespace pelko {
namespace {

// Turns the decoder's status into words; read, the number of bytes the decoder was given, tells
// apart the two ways a stream can run out. Empty means the stream decoded in full.
std::string StreamFault(const DecompressResult& result, uint32_t offset, uint32_t issue_size,
                        size_t read) {
  switch (result.status) {
    case DecompressStatus::kOk:
      break;
    case DecompressStatus::kSourceOverrun:
      // From such an offset nothing is read, so the decoder already fails at its first control
      // word; naming the offset tells the real cause.
      if (offset >= issue_size) {
        return "its offset " + std::to_string(offset) + " lies outside the issue's " +
               std::to_string(issue_size) + " bytes";
      }
      // A read shorter than a full request was cut off by the issue's end; after a full one, the
      // stream is longer than the program reads.
      return read < kLoadRequestSize ? "stream runs past the end of the issue"
                                     : "stream runs past 65,000 bytes";
    case DecompressStatus::kOutputOverflow:
      return kPastTheBufferFault;
    case DecompressStatus::kReferenceBeforeStart:
      return "refers back before the start of its output";
  }
  return {};
}

}  // namespace

// The first test also keeps the subtraction from wrapping below zero. In an issue of 100,000
// bytes, offset 40,000 gives 60,000 and offset 30,000 gives 65,000.
uint32_t EntryReadSize(uint32_t offset, uint32_t issue_size) {
  if (offset >= issue_size) return 0;
  return std::min<uint32_t>(kLoadRequestSize, issue_size - offset);
}

std::string KindSizeFault(EntryKind kind, uint32_t size) {
  if (SizeFitsKind(kind, size)) return {};
  const std::string expanded = "expands to " + std::to_string(size) + " bytes, ";
  switch (kind) {
    case EntryKind::kPicture:
      return expanded + "a picture has " + std::to_string(kPictureEntrySize);
    case EntryKind::kButtonBar:
      return expanded + "the button bar has " + std::to_string(kButtonBarEntrySize);
    case EntryKind::kFont:
      return expanded + "the font has " + std::to_string(kFontEntrySize);
    // Only an expansion that fills the whole 65,536-byte buffer, one byte too many, gets here from
    // a sound stream.
    case EntryKind::kArticle:
      break;
  }
  return expanded + "an article has at most " + std::to_string(kLargestArticleSize);
}

CheckedEntry CheckStream(uint32_t offset, uint32_t issue_size, std::span<const uint8_t> read,
                         std::span<uint8_t> output) {
  CheckedEntry checked{Decompress(read, output), {}};
  checked.damage = StreamFault(checked.result, offset, issue_size, read.size());
  return checked;
}

}  // namespace pelko
