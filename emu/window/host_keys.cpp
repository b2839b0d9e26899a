// Which keys the window keeps for itself.
#include "emu/window/host_keys.h"

namespace pelko::emu {

// Sorts key presses by symbol and held modifiers, keeping no state between calls.
// ClosesEndedWindow builds on the host key found here, so a key newly given a meaning here still
// closes the ended window unless it is excluded there too.
HostKey ClassifyHostKey(const SDL_Keysym& key) {
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  const bool shortcut = (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
  if (key.sym == SDLK_TAB && !alt) return HostKey::kFastForward;
  if (key.sym == SDLK_f && !shortcut) return HostKey::kFastForward;
  if (key.sym == SDLK_F2) return HostKey::kKeyboardMode;
  if (key.sym == SDLK_s && !shortcut) return HostKey::kSkipIntro;
  if (key.sym == SDLK_F12)
    return (key.mod & KMOD_SHIFT) != 0 ? HostKey::kNativeScreenshot : HostKey::kScreenshot;
  if ((enter && alt) || key.sym == SDLK_F11) return HostKey::kFullscreen;
  return HostKey::kNone;
}

std::optional<ChoiceKey> ClassifyChoiceKey(const SDL_Keysym& key) {
  // Alt+Enter therefore gives no choice here and stays the fullscreen key; Shift is let through.
  if ((key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return std::nullopt;
  switch (key.sym) {
    case SDLK_DOWN:
    case SDLK_RIGHT:
      return ChoiceKey::kNextChoice;
    case SDLK_UP:
    case SDLK_LEFT:
      return ChoiceKey::kPreviousChoice;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return ChoiceKey::kClick;
    case SDLK_ESCAPE:
      return ChoiceKey::kBack;
    case SDLK_PAGEDOWN:
      return ChoiceKey::kNextPage;
    case SDLK_PAGEUP:
      return ChoiceKey::kPreviousPage;
    default:
      return std::nullopt;
  }
}

bool ClosesEndedWindow(const SDL_Keysym& key) {
  // SDL numbers the left and right Ctrl, Shift, Alt and GUI keys consecutively, so one range
  // covers all eight.
  const bool modifier = (key.sym >= SDLK_LCTRL && key.sym <= SDLK_RGUI) || key.sym == SDLK_MODE ||
                        key.sym == SDLK_CAPSLOCK;
  const bool shortcut = (key.mod & (KMOD_ALT | KMOD_GUI)) != 0;
  const HostKey host = ClassifyHostKey(key);
  // Fast-forward and skip-intro are not excluded, so Tab, F and S close the window.
  return !modifier && !shortcut && host != HostKey::kScreenshot &&
         host != HostKey::kNativeScreenshot && host != HostKey::kFullscreen &&
         host != HostKey::kKeyboardMode;
}

}  // namespace pelko::emu
