// `--describe`: each new description of the screen as one plain line on a stream, for a
// terminal's screen reader, a braille display or a script.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "emu/pc.h"

namespace pelko::emu {

class DescriptionEcho {
 public:
  // out: where the lines go; none are written without one.
  explicit DescriptionEcho(std::ostream* out) : out_(out) {}

  // Writes the PC's description if the program has given a new one since the last call.
  void Follow(const Pc& pc);
  // A new PC is followed from now on: it has described nothing yet.
  void Restart() { seen_ = 0; }

 private:
  std::ostream* out_;
  uint64_t seen_ = 0;
};

}  // namespace pelko::emu
