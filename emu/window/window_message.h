// Words for the window's title from another thread (the author's preview tells its build
// faults there): kept under a lock and announced by an SDL event that the host answers.
#pragma once

#include <SDL.h>

#include <mutex>
#include <optional>
#include <string>

namespace pelko::emu {

class WindowMessage {
 public:
  // Any thread: keeps the words and wakes the window's host.
  void Tell(const std::string& words);
  // The host's thread: the words told since the last take, if any.
  std::optional<std::string> Take();
  // The event that Tell pushes.
  Uint32 event_type();

 private:
  std::mutex lock_;
  std::optional<std::string> words_;
  Uint32 event_type_ = 0;
};

WindowMessage& WindowTitleMessage();

}  // namespace pelko::emu
