// Writing and reading the issue's TGA picture entries (image type 1, 24-bit colour map,
// 8 bits a pixel, rows from the top).
#include "tools/issue/sources/tga.h"

#include "issue_format/little_endian.h"

namespace pelko::issue {
namespace {

constexpr uint8_t kColourMapped = 1;
constexpr uint8_t kColourMapBits = 24;
constexpr uint8_t kPixelBits = 8;
constexpr uint8_t kTopToBottom = 0x20;

// The header as every picture of the issue has it.
std::vector<uint8_t> Header(int width, int height) {
  // Zeros elsewhere mean no ID field and a colour map starting at entry 0, so the map sits right
  // behind the 18 header bytes and the pixels at 786.
  std::vector<uint8_t> header(kTgaHeaderSize, 0);
  header[1] = 1;  // a colour map follows
  header[2] = kColourMapped;
  PutWord(header, 5, kColourCount);
  header[7] = kColourMapBits;
  PutWord(header, 12, width);
  PutWord(header, 14, height);
  header[16] = kPixelBits;
  header[17] = kTopToBottom;
  return header;
}

}  // namespace

const std::array<Rgb, kTextColourCount>& TextColours() {
  static const std::array<Rgb, kTextColourCount> colours = [] {
    std::array<Rgb, kTextColourCount> widened{};
    for (int i = 0; i < kTextColourCount; ++i) {
      const DacLevels& levels = kTextColourLevels[i];
      // Level 21 becomes 84 | 1 = 85, and 42 becomes 168 | 2 = 170.
      widened[i] = {WidenDacLevel(levels.r), WidenDacLevel(levels.g), WidenDacLevel(levels.b)};
    }
    return widened;
  }();
  return colours;
}

// The pixels must number width x height, or ReadTga refuses the entry.
std::vector<uint8_t> MakeTga(const Picture& picture) {
  std::vector<uint8_t> entry = Header(picture.width, picture.height);
  for (const Rgb& colour : picture.palette)
    entry.insert(entry.end(), {colour.b, colour.g, colour.r});
  entry.insert(entry.end(), picture.pixels.begin(), picture.pixels.end());
  return entry;
}

TgaReading ReadTga(std::span<const uint8_t> entry) {
  // Comes first because the reads below need a whole header.
  if (entry.size() < kTgaPixelOffset) return {{}, "shorter than a TGA header and colour map"};
  const int width = ReadWord(entry, 12), height = ReadWord(entry, 14);
  // Built from the entry's own width and height, so those two always match and the comparison
  // judges the other header bytes.
  const std::vector<uint8_t> expected = Header(width, height);
  if (!std::equal(expected.begin(), expected.end(), entry.begin())) {
    return {{}, "its TGA header is not that of an issue picture"};
  }
  // A 320x200 picture takes 786 + 64000 = 64786 bytes; trailing bytes are refused too.
  if (entry.size() != kTgaPixelOffset + size_t(width) * height) {
    return {{}, "its size does not match its TGA header"};
  }
  return {PictureAsStored(entry, width, height), {}};
}

// The caller must make sure the entry reaches the last pixel, as subspan does not check; ReadTga
// has compared the size by then.
Picture PictureAsStored(std::span<const uint8_t> entry, int width, int height) {
  const auto pixels = entry.subspan(kTgaPixelOffset, size_t(width) * height);
  Picture picture{width, height, {}, {pixels.begin(), pixels.end()}};
  for (size_t c = 0; c < kColourCount; ++c) {
    // Colour 255 lies at bytes 783-785, just before the pixels.
    const uint8_t* bgr = &entry[kTgaHeaderSize + 3 * c];
    picture.palette[c] = {bgr[2], bgr[1], bgr[0]};
  }
  return picture;
}

}  // namespace pelko::issue
