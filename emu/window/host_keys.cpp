// Which keys the window keeps for itself.
#include "emu/window/host_keys.h"

namespace pelko::emu {

// Sorts a key press into the window's own actions by its symbol and modifiers; ClosesEndedWindow
// builds on that answer, so an action added here needs a decision there too.
HostKey ClassifyHostKey(const SDL_Keysym& key) {
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  if (key.sym == SDLK_TAB && !alt) return HostKey::kFastForward;
  if (key.sym == SDLK_F12)
    return (key.mod & KMOD_SHIFT) != 0 ? HostKey::kNativeScreenshot : HostKey::kScreenshot;
  if ((enter && alt) || key.sym == SDLK_F11) return HostKey::kFullscreen;
  return HostKey::kNone;
}

bool ClosesEndedWindow(const SDL_Keysym& key) {
  // SDL numbers the modifier keys without a gap from left Ctrl to right GUI; Mode and Caps Lock
  // lie outside that range.
  const bool modifier = (key.sym >= SDLK_LCTRL && key.sym <= SDLK_RGUI) || key.sym == SDLK_MODE ||
                        key.sym == SDLK_CAPSLOCK;
  const bool shortcut = (key.mod & (KMOD_ALT | KMOD_GUI)) != 0;
  const HostKey host = ClassifyHostKey(key);
  return !modifier && !shortcut && host != HostKey::kScreenshot &&
         host != HostKey::kNativeScreenshot && host != HostKey::kFullscreen;
}

}  // namespace pelko::emu
