// Picture and button-bar entries from arbitrary PNG bytes: an entry of the kind's exact size
// that reads back as its TGA, or a refusal naming the file. Every chunk's CRC is mended first,
// so that mutations reach the decoder and the quantiser rather than stopping at a checksum.
#include <zlib.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/issue_tool/fuzz_support.h"
#include "issue_format/entry_kinds.h"
#include "tools/issue/sources/picture_source.h"
#include "tools/issue/sources/tga.h"

using namespace pelko;
using namespace pelko::issue;

namespace {

constexpr size_t kSignatureSize = 8;
constexpr size_t kLengthSize = 4, kTypeSize = 4, kCrcSize = 4;

uint32_t Be32(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

void MendCrcs(std::vector<uint8_t>& png) {
  for (size_t at = kSignatureSize; at + kLengthSize + kTypeSize + kCrcSize <= png.size();) {
    const size_t length = Be32(&png[at]);
    const size_t crc_at = at + kLengthSize + kTypeSize + length;
    if (length > png.size() || crc_at + kCrcSize > png.size()) return;
    const uint32_t crc = crc32(0, &png[at + kLengthSize], static_cast<uInt>(kTypeSize + length));
    for (size_t k = 0; k < kCrcSize; ++k)
      png[crc_at + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    at = crc_at + kCrcSize;
  }
}

template <typename Build>
void ExpectEntryOrRefusal(Build build, const std::vector<uint8_t>& png, uint32_t entry_size) {
  try {
    const std::vector<uint8_t> entry = build(png, "p.png");
    fuzz::Expect(entry.size() == entry_size);
    fuzz::Expect(ReadTga(entry).picture.has_value());
  } catch (const IssueError& error) {
    fuzz::Expect(std::string_view(error.what()).starts_with("p.png: "));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> png(data, data + size);
  MendCrcs(png);
  ExpectEntryOrRefusal(PictureFromPng, png, kPictureEntrySize);
  ExpectEntryOrRefusal(ButtonBarFromPng, png, kButtonBarEntrySize);
  return 0;
}
