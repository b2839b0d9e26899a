// The MenuTree: the eight MenuRecords built into the program, packed into one block.
#pragma once

#include <cstdint>
#include <span>

namespace pelko {

inline constexpr uint16_t kTopMenuPosition = 0;

std::span<const uint8_t> MenuTreeBlock();

}  // namespace pelko
