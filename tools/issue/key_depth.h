// A guard for the TOML parser: it takes dotted keys of any number of parts and recurses once a
// part, so a line of some 50,000 of them overflows the stack. A manifest needs two.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pelko::issue {

inline constexpr size_t kMostDotsOnALine = 64;

// The first line (from 1) with more than `most` dots outside strings and comments, if any.
std::optional<size_t> LineWithTooManyDots(std::string_view toml, size_t most = kMostDotsOnALine);

}  // namespace pelko::issue
