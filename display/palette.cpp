// The palette upload, timed by the vertical retrace, and the delays and fades built on it.
#include "display/palette.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "context/magazine.h"
#include "display/vga_operations.h"

namespace pelko {
namespace {

// Lowers every level above 0 by one; true if any was lowered. Written without a branch so
// that the compiler takes many levels at once: the fades of a headless tour lower 11 million
// levels, 6 ms of its 45 one level at a time.
bool LowerEachLevel(Palette& palette) {
  uint8_t lowered = 0;
  for (uint8_t& level : palette) {
    const uint8_t above_zero = level > 0;
    level = static_cast<uint8_t>(level - above_zero);
    lowered |= above_zero;
  }
  return lowered != 0;
}

// Steps CurrentPalette down to black, writing each stage into the LoadBuffer: frame 0 is the
// palette as it was, the last frame all black. Returns the number of frames; the levels never
// exceed 63, so at most 64 frames (49,152 bytes) are written.
int BuildFadeInRamp(Magazine& m) {
  int frames = 0;
  bool lowered = true;
  while (lowered) {
    std::memcpy(m.load_buffer.data() + frames * kPaletteBytes, m.palette.current.data(),
                kPaletteBytes);
    ++frames;
    lowered = LowerEachLevel(m.palette.current);
  }
  return frames;
}

}  // namespace

void UploadPalette(Magazine& m) {
  WaitRetraceStart(m);
  DacWrite(m, 0, std::span<const uint8_t>(m.palette.current.data(), m.palette.upload_count));
  WaitRetraceEnd(m);
}

void WaitFrames(Magazine& m, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    WaitRetraceStart(m);
    WaitRetraceEnd(m);
  }
}

void BlackOut(Magazine& m) {
  std::fill_n(m.palette.current.begin(), m.palette.upload_count, 0);
  UploadPalette(m);
}

void FadeOut(Magazine& m) {
  bool lowered = true;
  while (lowered) {
    lowered = LowerEachLevel(m.palette.current);
    UploadPalette(m);  // the pass that lowers nothing is shown too
  }
}

void FadeIn(Magazine& m) {
  m.palette.current = m.palette.target;
  const int frames = BuildFadeInRamp(m);
  for (int k = frames - 1; k >= 0; --k) {
    std::memcpy(m.palette.current.data(), m.load_buffer.data() + k * kPaletteBytes, kPaletteBytes);
    UploadPalette(m);
  }
}

}  // namespace pelko
