// Where the PC's console echo goes: what DOS prints, as UTF-8. A host prints it, or keeps it to
// tell later.
#pragma once

#include <string>
#include <string_view>

namespace pelko::emu {

class ConsoleOut {
 public:
  virtual ~ConsoleOut() = default;
  virtual void Write(std::string_view utf8) = 0;
  // The text written so far is due where it goes (a line, a printed message, is complete).
  virtual void Flush() {}
};

// The echo kept as text.
class ConsoleText final : public ConsoleOut {
 public:
  void Write(std::string_view utf8) override { text_ += utf8; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace pelko::emu
