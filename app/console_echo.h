// The emulated PC's console as the user sees it: passed on to a stream as it comes, with the
// last line kept, so that a failure can be told again on its own.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace pelko::app {

class ConsoleEcho : public std::streambuf {
 public:
  explicit ConsoleEcho(std::ostream& out) : out_(out) {}

  // The last line with anything but blanks in it (the one still open included), without
  // its line end.
  std::string last_line() const;

 protected:
  int_type overflow(int_type character) override;
  int sync() override;

 private:
  std::ostream& out_;
  std::string line_;
  std::string last_line_;
};

}  // namespace pelko::app
