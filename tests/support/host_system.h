// What tests need of the host system: its environment variables, and a file with no end.
#pragma once

#include <optional>
#include <string>

namespace pelko::test {

// Whether the tests run on Windows (or under Wine), where the Debian package's parts (the
// install layout, the manual pages) are not built for.
#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

void SetVariable(const std::string& name, const std::string& value);
void UnsetVariable(const std::string& name);

// A file that reads on for ever ("/dev/zero"), for the reads that must stop at a bound; Windows
// has none.
std::optional<std::string> EndlessFile();

}  // namespace pelko::test
