// 0x00RRGGBB words to RGBA bytes.
#include "emu/web/frame_rgba.h"

namespace pelko::emu {

// Unpacks pixels by shifts, so the byte order does not depend on the host: 0x00123456 becomes 12
// 34 56 FF. The old contents of rgba are replaced.
void FrameToRgba(const Frame& frame, std::vector<uint8_t>& rgba) {
  constexpr uint8_t kOpaque = 255;
  rgba.resize(frame.pixels.size() * 4);
  uint8_t* out = rgba.data();
  for (const uint32_t pixel : frame.pixels) {
    *out++ = static_cast<uint8_t>(pixel >> 16);
    *out++ = static_cast<uint8_t>(pixel >> 8);
    *out++ = static_cast<uint8_t>(pixel);
    *out++ = kOpaque;
  }
}

}  // namespace pelko::emu
