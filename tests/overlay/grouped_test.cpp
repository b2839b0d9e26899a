// Counts in messages, in groups of three digits.
#include "issue_format/grouped.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

// A full leading group gets no comma in front, as 999 and 100,000 check; 1,000 is the smallest
// count with one.
TEST(Grouped, PutsACommaBeforeEachGroupOfThreeFromTheRight) {
  const struct {
    // The SIZE_MAX row expects 2^64 - 1, so it holds only where size_t has 64 bits.
    size_t count;
    const char* text;
  } cases[] = {{0, "0"},
               {999, "999"},
               {1000, "1,000"},
               {65536, "65,536"},
               {100000, "100,000"},
               {1234567, "1,234,567"},
               {SIZE_MAX, "18,446,744,073,709,551,615"}};
  for (const auto& c : cases) EXPECT_EQ(Grouped(c.count), c.text) << c.count;
}

}  // namespace
}  // namespace pelko
