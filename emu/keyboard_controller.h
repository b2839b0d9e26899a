// The keyboard controller's command port 64h: ADh switches the keyboard interface off, AEh on.
#pragma once

#include <cstdint>

namespace pelko::emu {

class KeyboardController {
 public:
  void WriteCommand(uint8_t command);
  bool enabled() const { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace pelko::emu
