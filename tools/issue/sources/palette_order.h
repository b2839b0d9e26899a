// One order of a quantised palette on every system. libimagequant sorts its palette by
// popularity with the C library's qsort and tells equally popular colours apart by nothing, so
// glibc and Windows' C library leave them in different orders: the same picture, other bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pelko::issue {

// Equally, entries that no pixel uses may come out in other colours: no one sees them, and the
// callers make them black.
struct PaletteOrder {
  std::vector<uint8_t> place;  // for each entry, its new place
  size_t used = 0;             // the places below this are the entries that pixels use
};

// The entries (colours: each one's 0xRRGGBB) that pixels use in the order of their first
// pixel, then the unused ones.
PaletteOrder FirstUseOrder(std::span<const uint8_t> pixels, std::span<const uint32_t> colours);

}  // namespace pelko::issue
