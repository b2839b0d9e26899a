// Reordering a quantised palette by first use, so that every system writes the same bytes.
#include "tools/issue/sources/palette_order.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace pelko::issue {

// Ranks palette entries by the first pixel that uses them, then the unused ones by colour, and
// returns the new place of each old entry. With pixels 2, 0, 2 and three colours, the first uses
// are 1, none, 0, so place becomes 1, 2, 0 and used is 2.
PaletteOrder FirstUseOrder(std::span<const uint8_t> pixels, std::span<const uint32_t> colours) {
  constexpr size_t kUnused = std::numeric_limits<size_t>::max();
  std::vector<size_t> first_use(colours.size(), kUnused);
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] < first_use.size() && first_use[pixels[i]] == kUnused) first_use[pixels[i]] = i;
  }
  std::vector<size_t> entries(colours.size());
  std::iota(entries.begin(), entries.end(), 0);
  std::sort(entries.begin(), entries.end(), [&](size_t a, size_t b) {
    // Two entries can tie here only when both are unused, since one pixel names one entry.
    if (first_use[a] != first_use[b]) return first_use[a] < first_use[b];
    return colours[a] < colours[b];
  });
  PaletteOrder order{std::vector<uint8_t>(colours.size()), 0};
  for (size_t rank = 0; rank < entries.size(); ++rank) {
    order.place[entries[rank]] = static_cast<uint8_t>(rank);
    // Used entries sort first, so the last assignment leaves their count.
    if (first_use[entries[rank]] != kUnused) order.used = rank + 1;
  }
  return order;
}

}  // namespace pelko::issue
