// The emulated PC: the one wall between the magazine and the host. The program reaches
// the hardware only through this object; backends drive its clock and its input.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "emu/dos.h"
#include "emu/frame.h"
#include "emu/host.h"
#include "emu/keyboard_controller.h"
#include "emu/mouse_driver.h"
#include "emu/pc_config.h"
#include "emu/screen_description.h"
#include "emu/vga.h"
#include "vga/ports.h"

namespace pelko::emu {

class Pc {
 public:
  // Console output (DOS function 09h echoes) goes to console.
  Pc(const PcConfig& config, std::ostream& console);
  Pc(const PcConfig& config, ConsoleOut& console);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  void SetHost(Host* host);

  Vga& vga();
  MouseDriver& mouse();
  Dos& dos();
  KeyboardController& keyboard();
  const Vga& vga() const;
  const MouseDriver& mouse() const;

  // The program's IN and OUT instructions: 3C0h-3DFh reach the VGA, 64h the keyboard
  // controller. Reading 3DAh reports the retrace (bit 3); a read that would answer what
  // the read before it answered lets the host run first (no retrace begun yet) or ends
  // the retrace in progress. Out is inline (below): the program's port writes are its most
  // frequent operation.
  void Out(uint16_t port, uint8_t value);
  uint8_t In(uint16_t port);

  // The retrace clock. frame() counts the retraces begun since power-on.
  uint64_t frame() const;
  bool in_retrace() const;
  void BeginRetrace();                  // host: a new vertical retrace begins now
  void EndRetrace();                    // host: the retrace in progress is over (time passed)
  double RetracePeriodSeconds() const;  // of the current mode

  // The display output. The mouse cursor is drawn over it on request (never into memory).
  void RenderDisplay(Frame& out, bool with_mouse_cursor) const;
  bool TakeDisplayChanged();  // video state or visible cursor changed since the last call
  // Whether the picture would change if it were rendered now or at the next retrace: what
  // TakeDisplayChanged would answer, or a new display start waits for the retrace to take it.
  bool DisplayChangePending() const;
  // Retraces from now until the text cursor's blink next changes the picture; 0 while no
  // text cursor shows.
  uint64_t RetracesUntilBlink() const;

  // What the screen shows, in words (screen_description.h): the program describes each new
  // screen, and hosts read the latest. descriptions() counts those given since power-on, so
  // that a host sees a new one even where its words are those of the last.
  void Describe(ScreenDescription description);
  const ScreenDescription& description() const;
  uint64_t descriptions() const;

  // Set by the program's terminate call.
  bool ended() const;
  int exit_code() const;

 private:
  // Whether the display changes as frames pass while the program and the input do nothing (a
  // text cursor shows and blinks).
  bool DisplayBlinks() const;
  struct VisibleCursors {
    bool mouse_shown = false;
    int mouse_x = 0;
    int mouse_y = 0;
    bool text_cursor_lit = false;
    bool operator==(const VisibleCursors&) const = default;
  };
  VisibleCursors CurrentCursors() const;
  bool TextCursorLit() const;
  uint8_t ReadInputStatus();
  bool LetHostRunForMouse();
  void OutToOtherDevice(uint16_t port, uint8_t value);

  // Both public constructors in one: console is where the echo goes, and own_console holds it
  // where the PC made it (a stream's).
  Pc(const PcConfig& config, std::unique_ptr<ConsoleOut>&& own_console);
  Pc(const PcConfig& config, ConsoleOut& console, std::unique_ptr<ConsoleOut>&& own_console);

  std::unique_ptr<ConsoleOut> stream_console_;  // what writes into a stream given as the console
  Vga vga_;
  MouseDriver mouse_;
  Dos dos_;
  KeyboardController keyboard_;
  Host* host_ = nullptr;
  uint64_t frame_ = 0;
  bool in_retrace_ = false;
  uint8_t last_input_status_ = 0;
  bool polling_status_ = false;  // the last port access was a read of 3DAh
  VisibleCursors drawn_cursors_;
  ScreenDescription description_;
  uint64_t descriptions_ = 0;
};

inline Vga& Pc::vga() {
  return vga_;
}

inline void Pc::Out(uint16_t port, uint8_t value) {
  polling_status_ = false;
  if (port >= vga_port::kFirst && port <= vga_port::kLast && port != vga_port::kInputStatus) {
    vga_.Out(port, value);
  } else {
    OutToOtherDevice(port, value);
  }
}

}  // namespace pelko::emu
