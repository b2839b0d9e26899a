// The PC: routes the program's port accesses, keeps the retrace clock, wires DOS and the
// mouse driver to the VGA and the host, and composes the display with its cursors.
#include "emu/pc.h"

#include <ostream>
#include <utility>

#include "emu/mouse_arrow.h"
#include "vga/ports.h"

namespace pelko::emu {
namespace {

constexpr uint16_t kKeyboardData = 0x60;
constexpr uint16_t kKeyboardCommand = 0x64;
constexpr uint8_t kInRetrace = vga_port::kVerticalRetrace | vga_port::kDisplayDisabled;
constexpr uint8_t kKeyboardIdle = 0x1C;  // no data waiting, controller ready
constexpr uint8_t kMouseInk = 15;
constexpr uint8_t kMouseOutline = 0;
constexpr int kTextCellWidth = 8;  // driver units of a text cell
constexpr int kTextCellHeight = 8;
constexpr uint8_t kInvertColours = 0x77;
constexpr uint64_t kCursorBlinkFrames = 8;

class StreamConsole final : public ConsoleOut {
 public:
  explicit StreamConsole(std::ostream& out) : out_(out) {}
  void Write(std::string_view utf8) override { out_ << utf8; }
  void Flush() override { out_.flush(); }

 private:
  std::ostream& out_;
};

}  // namespace

Pc::Pc(const PcConfig& config, std::ostream& console)
    : Pc(config, std::make_unique<StreamConsole>(console)) {}

Pc::Pc(const PcConfig& config, std::unique_ptr<ConsoleOut>&& own_console)
    : Pc(config, *own_console, std::move(own_console)) {}

Pc::Pc(const PcConfig& config, ConsoleOut& console) : Pc(config, console, nullptr) {}

Pc::Pc(const PcConfig& config, ConsoleOut& console, std::unique_ptr<ConsoleOut>&& own_console)
    : stream_console_(std::move(own_console)),
      mouse_(vga_, config.mouse_installed, [this] { return LetHostRunForMouse(); }),
      dos_(vga_, console, config) {
  vga_.LoadCharacterSet(config.code_page);
}

// The mouse driver's poll saw nothing new.
bool Pc::LetHostRunForMouse() {
  if (host_ == nullptr) return false;
  host_->WaitForMouse(*this);
  return true;
}

void Pc::SetHost(Host* host) {
  host_ = host;
}

MouseDriver& Pc::mouse() {
  return mouse_;
}
Dos& Pc::dos() {
  return dos_;
}
KeyboardController& Pc::keyboard() {
  return keyboard_;
}
const Vga& Pc::vga() const {
  return vga_;
}
const MouseDriver& Pc::mouse() const {
  return mouse_;
}

void Pc::OutToOtherDevice(uint16_t port, uint8_t value) {
  if (port == kKeyboardCommand) keyboard_.WriteCommand(value);
}

uint8_t Pc::In(uint16_t port) {
  if (port == vga_port::kInputStatus) return ReadInputStatus();
  polling_status_ = false;
  if (port == kKeyboardCommand) return kKeyboardIdle;
  if (port == kKeyboardData) return 0;
  if (port >= vga_port::kFirst && port <= vga_port::kLast) return vga_.In(port);
  return 0xFF;
}

// Reads of the status port one after another are a poll; one that would answer what the
// read before it answered is a wait: the retrace in progress ends, or the host lets time
// pass until the next one begins. A read after other port traffic (the attribute
// controller's flip-flop reset) is no wait.
uint8_t Pc::ReadInputStatus() {
  vga_.ResetAttributeFlipFlop();
  uint8_t status = in_retrace_ ? kInRetrace : 0;
  if (polling_status_ && status == last_input_status_) {
    if (in_retrace_) {
      in_retrace_ = false;
    } else if (host_ != nullptr) {
      host_->WaitForRetrace(*this);
    } else {
      BeginRetrace();
    }
    status = in_retrace_ ? kInRetrace : 0;
  }
  last_input_status_ = status;
  polling_status_ = true;
  return status;
}

uint64_t Pc::frame() const {
  return frame_;
}
bool Pc::in_retrace() const {
  return in_retrace_;
}

void Pc::BeginRetrace() {
  ++frame_;
  vga_.LatchDisplayStart();
  in_retrace_ = true;
}

void Pc::EndRetrace() {
  in_retrace_ = false;
}

double Pc::RetracePeriodSeconds() const {
  return 1.0 / vga_.RetraceRateHz();
}

void Pc::RenderDisplay(Frame& out, bool with_mouse_cursor) const {
  vga_.Render(out);
  if (!with_mouse_cursor) return;
  if (TextCursorLit()) vga_.DrawTextCursor(out);
  if (!mouse_.cursor_visible()) return;
  const MouseStatus at = mouse_.position();
  if (vga_.mode() == kModeText80x25) {
    // In text mode the driver's cursor is the cell under it with its colours swapped.
    const int row = at.y / kTextCellHeight;
    const int column = at.x / kTextCellWidth;
    std::array<uint32_t, 256> colours;
    vga_.BuildColourTable(colours);
    vga_.RenderTextCell(out, row, column, kInvertColours, colours);
    return;
  }
  const int pixel_x = vga_.mode() == kMode320x200x256 ? at.x / 2 : at.x;
  DrawMouseArrow(out, pixel_x, at.y, vga_.PixelValueColour(kMouseInk),
                 vga_.PixelValueColour(kMouseOutline));
}

// The text cursor blinks by the frame counter, on for 8 frames and off for 8, as the VGA's
// own; only text mode has one.
bool Pc::TextCursorLit() const {
  return DisplayBlinks() && (frame_ / kCursorBlinkFrames) % 2 == 0;
}

bool Pc::DisplayBlinks() const {
  return vga_.TextCursorLocation() >= 0;
}

uint64_t Pc::RetracesUntilBlink() const {
  if (!DisplayBlinks()) return 0;
  return kCursorBlinkFrames - frame_ % kCursorBlinkFrames;
}

Pc::VisibleCursors Pc::CurrentCursors() const {
  VisibleCursors cursors;
  cursors.text_cursor_lit = TextCursorLit();
  if (!mouse_.cursor_visible()) return cursors;
  const MouseStatus at = mouse_.position();
  cursors.mouse_shown = true;
  cursors.mouse_x = at.x;
  cursors.mouse_y = at.y;
  return cursors;
}

bool Pc::TakeDisplayChanged() {
  const VisibleCursors cursors = CurrentCursors();
  const bool cursors_moved = !(cursors == drawn_cursors_);
  drawn_cursors_ = cursors;
  const bool video_changed = vga_.TakeChanged();
  return video_changed || cursors_moved;
}

bool Pc::DisplayChangePending() const {
  return vga_.changed() || !(CurrentCursors() == drawn_cursors_) ||
         vga_.DisplayStart() != vga_.LatchedDisplayStart();
}

void Pc::Describe(ScreenDescription description) {
  description_ = std::move(description);
  ++descriptions_;
}
const ScreenDescription& Pc::description() const {
  return description_;
}
uint64_t Pc::descriptions() const {
  return descriptions_;
}

bool Pc::ended() const {
  return dos_.ended();
}
int Pc::exit_code() const {
  return dos_.exit_code();
}

}  // namespace pelko::emu
