// The .ico layout: a 6-byte header, a 16-byte record for each image, then the images.
#include "tools/icongen/ico_file.h"

#include <cstddef>

namespace pelko::icongen {
namespace {

// Packs PNGs that are already encoded into the bytes of one icon file. MakeIcoFile writes the
// header, then the records, then the PNGs in the order of their records, which is what makes the
// offsets summed up on the way correct. The Put helpers append numbers low byte first, whatever
// the host's byte order.
constexpr uint32_t kHeaderSize = 6, kRecordSize = 16;
constexpr uint16_t kIconType = 1;
constexpr uint16_t kColourPlanes = 1, kBitsPerPixel = 32;

void PutWord(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutDoubleWord(std::vector<uint8_t>& out, uint32_t value) {
  PutWord(out, static_cast<uint16_t>(value));
  PutWord(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace

// icons[i] and pngs[i] must describe the same image; icons gives only the count and the sides.
std::vector<uint8_t> MakeIcoFile(const std::vector<RgbaImage>& icons,
                                 const std::vector<std::vector<uint8_t>>& pngs) {
  std::vector<uint8_t> out;
  PutWord(out, 0);
  PutWord(out, kIconType);
  PutWord(out, static_cast<uint16_t>(icons.size()));
  // The first image follows the last record: with three icons at 6 + 3 * 16 = 54.
  uint32_t offset = kHeaderSize + kRecordSize * static_cast<uint32_t>(icons.size());
  for (size_t i = 0; i < icons.size(); ++i) {
    const uint8_t side = static_cast<uint8_t>(icons[i].size);  // 256 is written as 0
    out.push_back(side);
    out.push_back(side);
    out.push_back(0);  // no palette
    out.push_back(0);
    PutWord(out, kColourPlanes);
    PutWord(out, kBitsPerPixel);
    PutDoubleWord(out, static_cast<uint32_t>(pngs[i].size()));
    PutDoubleWord(out, offset);
    offset += static_cast<uint32_t>(pngs[i].size());
  }
  for (const std::vector<uint8_t>& png : pngs) out.insert(out.end(), png.begin(), png.end());
  return out;
}

}  // namespace pelko::icongen
