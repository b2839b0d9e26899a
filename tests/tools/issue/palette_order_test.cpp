// A quantised palette comes out in one order whatever order the quantiser left it in.
#include "tools/issue/sources/palette_order.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace pelko::issue {
namespace {

using Ordered = std::pair<std::vector<uint32_t>, std::vector<uint8_t>>;  // used colours, pixels

Ordered Reordered(const std::vector<uint32_t>& colours, std::vector<uint8_t> pixels) {
  const PaletteOrder order = FirstUseOrder(pixels, colours);
  std::vector<uint32_t> used(order.used);
  for (size_t i = 0; i < colours.size(); ++i) {
    if (order.place[i] < order.used) used[order.place[i]] = colours[i];
  }
  for (uint8_t& pixel : pixels) pixel = order.place[pixel];
  return {used, pixels};
}

// One picture, its palette in two orders (as two C libraries' sorts leave equal keys), and an
// entry that no pixel uses, in another colour in each.
TEST(FirstUseOrder, GivesOnePaletteAndOnePictureWhateverTheQuantisersOrder) {
  const Ordered one = Reordered({0xAA0000, 0x00BB00, 0x0000CC, 0x123456}, {2, 0, 2, 1, 0});
  const Ordered other = Reordered({0x654321, 0x0000CC, 0xAA0000, 0x00BB00}, {1, 2, 1, 3, 2});
  EXPECT_EQ(one, other);
  EXPECT_EQ(one, Ordered({0x0000CC, 0xAA0000, 0x00BB00}, {0, 1, 0, 2, 1}));
}

}  // namespace
}  // namespace pelko::issue
