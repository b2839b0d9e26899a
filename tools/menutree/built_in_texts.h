// The farewell screen built into the program, for the tools that show it elsewhere.
#pragma once

#include <cstdint>
#include <span>

#include "shell/texts.h"

namespace pelko::menutree {

// Bytes of the code page: 01h starts the next row, 00h ends the text.
inline std::span<const uint8_t> FarewellText() {
  return kFarewellText;
}
using ::pelko::kFarewellEnd;
using ::pelko::kFarewellNextRow;

}  // namespace pelko::menutree
