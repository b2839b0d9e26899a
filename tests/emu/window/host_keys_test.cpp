// The window's own keys, and which keys close the screen left after the program's end.
#include "emu/window/host_keys.h"

#include <gtest/gtest.h>

namespace pelko::emu {
namespace {

// The keys go by their symbols; the scancode is left unknown.
SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  // The initializers follow SDL_Keysym's field order, and the final 0 fills its unused member. The
  // modifier state is exactly what the caller passes, so a modifier key's own symbol does not set
  // its bit.
  return {SDL_SCANCODE_UNKNOWN, sym, mod, 0};
}

TEST(HostKeys, TheWindowKeepsItsOwnAndLeavesTheDesktopItsShortcuts) {
  struct Case {
    const char* name;
    SDL_Keysym key;
    HostKey host;
    // Not the opposite of having a host action: Tab has one and still closes the ended screen,
    // while Super+x has none and leaves it up.
    bool closes_ended;
  };
  // Rows sharing a symbol show what the modifier changes: Ctrl takes the fast-forward from F but
  // still lets it close the ended screen. "Ctrl alone" carries no modifier bit, so its false has
  // to come from the symbol.
  const Case cases[] = {
      {"Tab", Key(SDLK_TAB), HostKey::kFastForward, true},
      {"F", Key(SDLK_f), HostKey::kFastForward, true},
      {"Ctrl+F", Key(SDLK_f, KMOD_LCTRL), HostKey::kNone, true},
      {"F2", Key(SDLK_F2), HostKey::kKeyboardMode, false},
      {"S", Key(SDLK_s), HostKey::kSkipIntro, true},
      {"Alt+Tab", Key(SDLK_TAB, KMOD_LALT), HostKey::kNone, false},
      {"F12", Key(SDLK_F12), HostKey::kScreenshot, false},
      {"Shift+F12", Key(SDLK_F12, KMOD_RSHIFT), HostKey::kNativeScreenshot, false},
      {"F11", Key(SDLK_F11), HostKey::kFullscreen, false},
      {"Alt+Enter", Key(SDLK_RETURN, KMOD_RALT), HostKey::kFullscreen, false},
      {"Enter", Key(SDLK_RETURN), HostKey::kNone, true},
      {"x", Key(SDLK_x), HostKey::kNone, true},
      {"Shift+x", Key(SDLK_x, KMOD_LSHIFT), HostKey::kNone, true},
      {"Super+x", Key(SDLK_x, KMOD_LGUI), HostKey::kNone, false},
      {"Shift alone", Key(SDLK_LSHIFT, KMOD_LSHIFT), HostKey::kNone, false},
      {"Ctrl alone", Key(SDLK_RCTRL), HostKey::kNone, false},
      {"Caps Lock", Key(SDLK_CAPSLOCK), HostKey::kNone, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyHostKey(c.key), c.host) << c.name;
    EXPECT_EQ(ClosesEndedWindow(c.key), c.closes_ended) << c.name;
  }
}

// Enter clicks only without Alt, because the window takes Alt+Enter for fullscreen and one press
// must not do both.
TEST(HostKeys, TheKeyboardModeTakesTheArrowsEnterEscapeAndThePageKeys) {
  const struct {
    const char* name;
    SDL_Keysym key;
    // Empty means the key is no choice key.
    std::optional<ChoiceKey> choice;
  } cases[] = {
      {"Down", Key(SDLK_DOWN), ChoiceKey::kNextChoice},
      {"Right", Key(SDLK_RIGHT), ChoiceKey::kNextChoice},
      {"Up", Key(SDLK_UP), ChoiceKey::kPreviousChoice},
      {"Left", Key(SDLK_LEFT), ChoiceKey::kPreviousChoice},
      {"Enter", Key(SDLK_RETURN), ChoiceKey::kClick},
      {"Space", Key(SDLK_SPACE), ChoiceKey::kClick},
      {"Alt+Enter", Key(SDLK_RETURN, KMOD_LALT), std::nullopt},
      {"Escape", Key(SDLK_ESCAPE), ChoiceKey::kBack},
      {"Page Down", Key(SDLK_PAGEDOWN), ChoiceKey::kNextPage},
      {"Page Up", Key(SDLK_PAGEUP), ChoiceKey::kPreviousPage},
      {"x", Key(SDLK_x), std::nullopt},
  };
  // Only the key is passed in, so the answer cannot depend on whether the keyboard mode is on.
  for (const auto& c : cases) EXPECT_EQ(ClassifyChoiceKey(c.key), c.choice) << c.name;
}

}  // namespace
}  // namespace pelko::emu
