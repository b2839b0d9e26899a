// Passes the console on character by character and keeps the last line that shows anything.
#include "app/console_echo.h"

namespace pelko::app {
namespace {

bool ShowsAnything(const std::string& line) {
  return line.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

std::string ConsoleEcho::last_line() const {
  return ShowsAnything(line_) ? line_ : last_line_;
}

ConsoleEcho::int_type ConsoleEcho::overflow(int_type character) {
  if (traits_type::eq_int_type(character, traits_type::eof()))
    return traits_type::not_eof(character);
  const char c = traits_type::to_char_type(character);
  out_.put(c);
  if (c != '\n') {
    line_.push_back(c);
  } else {
    if (ShowsAnything(line_)) last_line_ = line_;
    line_.clear();
  }
  return character;
}

int ConsoleEcho::sync() {
  out_.flush();
  return 0;
}

}  // namespace pelko::app
