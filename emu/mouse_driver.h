// A Microsoft-compatible mouse driver (interrupt 33h): position, buttons, the cursor's
// show/hide counter, and the ranges of the current video mode.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace pelko::emu {

class Vga;

struct MouseStatus {
  uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  uint16_t x = 0;        // driver units
  uint16_t y = 0;
};

inline constexpr uint16_t kMouseLeft = 1;
inline constexpr uint16_t kMouseRight = 2;
inline constexpr uint16_t kMouseMiddle = 4;
inline constexpr uint16_t kMouseDriverPresent = 0xFFFF;

// A click as the program's polls saw it: the left and right buttons of the first poll that saw
// either down, and the position of the first poll after it that saw both up. A host that follows
// the program's place learns from these which clicks it has taken.
struct SeenClick {
  uint16_t buttons = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  bool operator==(const SeenClick&) const = default;
};

class MouseDriver {
 public:
  // Lets the host run when a poll sees nothing new; false where no host is attached.
  using HostWait = std::function<bool()>;

  // vga: whose mode a reset fits the ranges to. An uninstalled driver answers nothing.
  MouseDriver(const Vga& vga, bool installed, HostWait wait_for_host);
  MouseDriver(const MouseDriver&) = delete;
  MouseDriver& operator=(const MouseDriver&) = delete;

  // Program side, by interrupt 33h function.
  uint16_t Reset();   // 0: FFFFh when installed; hides the cursor, centres it, fits the ranges
  void ShowCursor();  // 1
  void HideCursor();  // 2
  MouseStatus GetStatus();  // 3: when nothing is new since the last poll, the host runs first

  // Host side. Positions are driver units, clamped to the current ranges. Button changes
  // that arrive while the program waits in the host for the mouse are handed out one per
  // poll, so a quick tap there is seen as a press and then a release. While the program is
  // busy elsewhere (a fade waits on retraces, not on the mouse), its next poll sees only the
  // buttons held then: a tap pressed and released meanwhile is not seen at all.
  void HostMove(int x, int y);
  void HostSetButtons(uint16_t buttons);

  bool installed() const;
  bool cursor_visible() const;  // the show/hide counter is at 0
  int cursor_counter() const;   // 0 shown, -1 hidden once, -2 hidden twice, ...
  int x_max() const;
  int y_max() const;
  MouseStatus position() const;    // where the pointer is now, with the host's buttons
  bool HasPendingChanges() const;  // button changes not yet handed to the program
  uint32_t reset_count() const;    // resets since power-on: a host re-feeds its pointer after one
  const std::vector<SeenClick>& seen_clicks() const;  // since power-on, in order

 private:
  MouseStatus NextAnswer();
  void NoteClick(const MouseStatus& answer);

  const Vga& vga_;
  bool installed_;
  HostWait wait_for_host_;
  int cursor_counter_ = -1;   // the cursor shows at 0; each hide counts down, each show up to 0
  uint32_t reset_count_ = 0;  // resets since power-on
  int x_ = 320;
  int y_ = 100;
  int x_max_ = 639;
  int y_max_ = 199;
  uint16_t host_buttons_ = 0;
  uint16_t handed_buttons_ = 0;  // the buttons of the latest answer
  std::deque<uint16_t> button_changes_;
  bool program_waiting_ = false;  // inside the host's WaitForMouse: changes queue up
  MouseStatus last_answer_{};
  std::optional<uint16_t> pressed_;  // the buttons of a click whose release no poll has seen
  std::vector<SeenClick> seen_clicks_;
};

}  // namespace pelko::emu
