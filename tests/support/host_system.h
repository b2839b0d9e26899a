// What tests need of the host system: its environment variables, and a file with no end.
#pragma once

#include <optional>
#include <string>

namespace pelko::test {

void SetVariable(const std::string& name, const std::string& value);
void UnsetVariable(const std::string& name);

// A file that reads on for ever ("/dev/zero"), for the reads that must stop at a bound; Windows
// has none.
std::optional<std::string> EndlessFile();

}  // namespace pelko::test
