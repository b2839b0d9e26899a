// A `shot`: the display rendered once, on request, and written as a PNG.
#include "emu/headless/shot.h"

#include "emu/png/frame_png.h"

namespace pelko::emu {

bool WriteShot(const Pc& pc, const std::filesystem::path& path) {
  Frame frame;
  pc.RenderDisplay(frame, /*with_mouse_cursor=*/false);
  return WritePng(path, frame);
}

}  // namespace pelko::emu
