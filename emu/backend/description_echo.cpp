// One line a screen, flushed at once so that a reader hears it while the screen stands.
#include "emu/backend/description_echo.h"

#include <ostream>

#include "emu/screen_description.h"

namespace pelko::emu {

void DescriptionEcho::Follow(const Pc& pc) {
  if (out_ == nullptr || pc.descriptions() == seen_) return;
  seen_ = pc.descriptions();
  *out_ << DescriptionLine(pc.description()) << '\n' << std::flush;
}

}  // namespace pelko::emu
