// The mouse driver: ranges fitted to the video mode on a reset, the cursor's show/hide
// counter, and the queue that hands button changes to the program one poll at a time.
#include "emu/mouse_driver.h"

#include <algorithm>
#include <utility>

#include "emu/vga.h"

namespace pelko::emu {
namespace {

// Answers the program's mouse polls from state the host sets. HostMove and HostSetButtons change
// the position and queue button changes; GetStatus takes at most one queued change per answer and,
// if the answer equals the last one, runs the host once and looks again. Each answer also feeds
// the click record.
constexpr int kXMax = 639;
constexpr int kYMax200Lines = 199;
constexpr int kYMax480Lines = 479;

bool SameAnswer(const MouseStatus& a, const MouseStatus& b) {
  return a.buttons == b.buttons && a.x == b.x && a.y == b.y;
}

// Marks the program as waiting in the host for the duration of one WaitForMouse call.
class WaitingScope {
 public:
  // Clearing the flag in the destructor matters because the host may end the run by throwing.
  explicit WaitingScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~WaitingScope() { flag_ = false; }
  WaitingScope(const WaitingScope&) = delete;
  WaitingScope& operator=(const WaitingScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

MouseDriver::MouseDriver(const Vga& vga, bool installed, HostWait wait_for_host)
    : vga_(vga), installed_(installed), wait_for_host_(std::move(wait_for_host)) {}

uint16_t MouseDriver::Reset() {
  if (!installed_) return 0;
  const bool lines480 = vga_.mode() == kMode640x480x16;
  x_max_ = kXMax;
  y_max_ = lines480 ? kYMax480Lines : kYMax200Lines;
  // Centres the pointer: 640 / 2 = 320 across, and 100 or 240 down. Buttons and queued changes are
  // left as they are.
  x_ = (x_max_ + 1) / 2;
  y_ = (y_max_ + 1) / 2;
  cursor_counter_ = -1;
  ++reset_count_;
  return kMouseDriverPresent;
}

void MouseDriver::ShowCursor() {
  // The counter stops at 0, so extra shows aren't saved up, while two hides from 0 need two shows.
  if (installed_ && cursor_counter_ < 0) ++cursor_counter_;
}

void MouseDriver::HideCursor() {
  if (installed_) --cursor_counter_;
}

MouseStatus MouseDriver::NextAnswer() {
  if (!installed_) return {};
  if (!button_changes_.empty()) {
    handed_buttons_ = button_changes_.front();
    button_changes_.pop_front();
  }
  return {handed_buttons_, static_cast<uint16_t>(x_), static_cast<uint16_t>(y_)};
}

MouseStatus MouseDriver::GetStatus() {
  MouseStatus answer = NextAnswer();
  if (SameAnswer(answer, last_answer_)) {
    bool waited = false;
    {
      WaitingScope waiting(program_waiting_);
      waited = wait_for_host_();
    }
    // There is one wait per poll, so the answer may still equal the last.
    if (waited) answer = NextAnswer();
  }
  last_answer_ = answer;
  NoteClick(answer);
  return answer;
}

// Keeps the buttons of the first poll that saw a press: left, then left+right, then none is
// recorded as left. The middle button is ignored.
void MouseDriver::NoteClick(const MouseStatus& answer) {
  const auto held = static_cast<uint16_t>(answer.buttons & (kMouseLeft | kMouseRight));
  if (!pressed_) {
    if (held != 0) pressed_ = held;
    return;
  }
  if (held != 0) return;
  seen_clicks_.push_back({*pressed_, answer.x, answer.y});
  pressed_.reset();
}

const std::vector<SeenClick>& MouseDriver::seen_clicks() const {
  return seen_clicks_;
}

void MouseDriver::HostMove(int x, int y) {
  // With a maximum of 639, 700 becomes 639 and -5 becomes 0.
  x_ = std::clamp(x, 0, x_max_);
  y_ = std::clamp(y, 0, y_max_);
}

void MouseDriver::HostSetButtons(uint16_t buttons) {
  host_buttons_ = buttons;
  if (!program_waiting_) {
    // The program is busy elsewhere: what it sees at its next poll is what is held then.
    button_changes_.clear();
    // A tap while the program is busy leaves the queue empty: the press queues 1, then the release
    // clears it and 0 matches the buttons last handed out.
    if (buttons != handed_buttons_) button_changes_.push_back(buttons);
    return;
  }
  // Comparing with the newest queued state drops repeats; a tap during a wait queues 1, then 0,
  // for two polls.
  const uint16_t latest = button_changes_.empty() ? handed_buttons_ : button_changes_.back();
  if (buttons != latest) button_changes_.push_back(buttons);
}

bool MouseDriver::installed() const {
  return installed_;
}
bool MouseDriver::cursor_visible() const {
  return installed_ && cursor_counter_ == 0;
}
int MouseDriver::cursor_counter() const {
  return cursor_counter_;
}
int MouseDriver::x_max() const {
  return x_max_;
}
int MouseDriver::y_max() const {
  return y_max_;
}
MouseStatus MouseDriver::position() const {
  return {host_buttons_, static_cast<uint16_t>(x_), static_cast<uint16_t>(y_)};
}
bool MouseDriver::HasPendingChanges() const {
  return !button_changes_.empty();
}
uint32_t MouseDriver::reset_count() const {
  return reset_count_;
}

}  // namespace pelko::emu
