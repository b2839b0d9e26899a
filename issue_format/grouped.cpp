// Digits in groups of three.
#include "issue_format/grouped.h"

namespace pelko {

std::string Grouped(size_t count) {
  constexpr size_t kGroup = 3;
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left form whole groups: 1234567 gets one before 2 and 5,
    // 123456 none in front.
    if (i > 0 && (digits.size() - i) % kGroup == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace pelko
