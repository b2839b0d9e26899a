// How the window shows the emulated display: on the CPU into the window's own surface, or
// with a GPU's renderer. Both letterbox the picture at 4:3 with black bars.
#pragma once

#include <filesystem>
#include <string>

#include "emu/frame.h"

namespace pelko::emu {

class WindowPresenter {
 public:
  virtual ~WindowPresenter() = default;
  // Shows frame in the window. changed says whether it differs from the frame shown before;
  // if not, the picture scaled before is shown again unless the window's size has changed.
  // exposed: the window lost what it showed (uncovered, resized), so all of it is shown again.
  virtual void Present(const Frame& frame, bool changed, bool exposed) = 0;
  // Draws frame as Present would, without showing it, and writes that picture of the whole
  // window as an 8-bit RGB PNG. False with a message on failure.
  virtual bool WriteCapture(const Frame& frame, const std::filesystem::path& path,
                            std::string& error) = 0;
  // The size of the picture in the window in pixels, which differs from the window's own
  // size on high-density displays.
  virtual void OutputSize(int& width, int& height) const = 0;
  // The renderer lost its target textures: the next Present builds them again.
  virtual void ForgetTextures() {}
};

}  // namespace pelko::emu
