// One message at a time: a newer one replaces what the host has not yet shown.
#include "emu/window/window_message.h"

namespace pelko::emu {

void WindowMessage::Tell(const std::string& words) {
  {
    std::lock_guard<std::mutex> held(lock_);
    words_ = words;
  }
  SDL_Event event{};
  event.type = event_type();
  SDL_PushEvent(&event);
}

std::optional<std::string> WindowMessage::Take() {
  std::lock_guard<std::mutex> held(lock_);
  std::optional<std::string> words = std::move(words_);
  words_.reset();
  return words;
}

Uint32 WindowMessage::event_type() {
  std::lock_guard<std::mutex> held(lock_);
  if (event_type_ == 0) event_type_ = SDL_RegisterEvents(1);
  return event_type_;
}

WindowMessage& WindowTitleMessage() {
  static WindowMessage message;
  return message;
}

}  // namespace pelko::emu
