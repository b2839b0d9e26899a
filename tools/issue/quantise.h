// True-colour pictures brought down to 256 colours, the 16 text colours kept at entries 0-15.
#pragma once

#include <cstdint>
#include <span>

#include "tools/issue/tga.h"

namespace pelko::issue {

// rgba: 4 bytes a pixel, rows from the top. Throws IssueError if the quantiser fails.
Picture QuantiseWithTextColours(std::span<const uint8_t> rgba, int width, int height);

}  // namespace pelko::issue
