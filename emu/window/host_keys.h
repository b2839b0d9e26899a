// The window's own keys. Keys never reach the program: these are the host's, and once the
// program has ended any other key closes the window.
#pragma once

#include <SDL.h>

#include <optional>

#include "emu/backend/choice_keys.h"

namespace pelko::emu {

enum class HostKey {
  kNone,
  kFastForward,       // Tab or F, held (not with Alt: Alt+Tab belongs to the desktop)
  kScreenshot,        // F12: the picture at 4:3
  kNativeScreenshot,  // Shift+F12: the display's own pixels
  kFullscreen,        // Alt+Enter, F11
  kKeyboardMode,      // F2: the keyboard mode on and off
  kSkipIntro,         // S: the intro skipped, where the reader asked for reduced motion
};

HostKey ClassifyHostKey(const SDL_Keysym& key);

// The keyboard mode's keys: the arrows, Enter or Space, Escape, Page Down and Page Up.
std::optional<ChoiceKey> ClassifyChoiceKey(const SDL_Keysym& key);

// Whether a key pressed on the screen left after the program's end closes the window: any key
// but the host's own, a modifier or Caps Lock alone, or one typed with Alt or the logo key
// held (the desktop's shortcuts).
bool ClosesEndedWindow(const SDL_Keysym& key);

}  // namespace pelko::emu
