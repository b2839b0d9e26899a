// The running program's own file, and whether it carries an issue after its native image
// (a program that `pelko-issue bind` made).
#pragma once

#include <filesystem>

namespace pelko::app {

std::filesystem::path OwnExecutable(const std::filesystem::path& argv0);

// Whether the file goes on past the end of its native image (ELF, or PE on Windows): bytes a
// bound issue appended.
bool CarriesAppendedBytes(const std::filesystem::path& executable);

}  // namespace pelko::app
