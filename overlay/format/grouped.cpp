// Digits in groups of three.
#include "overlay/format/grouped.h"

namespace pelko {

std::string Grouped(size_t count) {
  std::string digits = std::to_string(count);
  constexpr size_t kGroup = 3;
  for (size_t at = digits.size(); at > kGroup; at -= kGroup) digits.insert(at - kGroup, ",");
  return digits;
}

}  // namespace pelko
