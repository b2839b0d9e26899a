// The keyboard controller's two commands that switch the keyboard interface off and on.
#include "emu/keyboard_controller.h"

namespace pelko::emu {
namespace {

constexpr uint8_t kDisableKeyboard = 0xAD;
constexpr uint8_t kEnableKeyboard = 0xAE;

}  // namespace

void KeyboardController::WriteCommand(uint8_t command) {
  if (command == kDisableKeyboard) enabled_ = false;
  if (command == kEnableKeyboard) enabled_ = true;
}

}  // namespace pelko::emu
