// The picture the screenshot key saves: the display as it is seen, at 4:3, whatever the mode's
// own pixels.
#pragma once

#include "emu/frame.h"

namespace pelko::emu {

// A 4:3 frame as it is (640x480). One that whole factors bring to 4:3 within 1600x1200 is
// enlarged by them, each pixel a block (320x200 by 5 and 6: 1600x1200). Any other (the text
// screen's 720x400) goes through the window's scaler to twice its width and 4:3 (1440x1080).
Frame ScreenshotAt4To3(const Frame& frame);

}  // namespace pelko::emu
