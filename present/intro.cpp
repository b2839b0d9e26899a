// The intro: the three opening pictures and the title.
#include "present/intro.h"

#include "shell/magazine.h"

namespace pelko {

const std::array<uint8_t, kBounceSteps + 1> kBounceTable{};

void Intro(Magazine&) {}
void SetStartLine(Magazine&, uint16_t) {}

}  // namespace pelko
