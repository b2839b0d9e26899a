// Counts in messages as people read them.
#pragma once

#include <cstddef>
#include <string>

namespace pelko {

// 65536 -> "65,536".
std::string Grouped(size_t count);

}  // namespace pelko
