// Running the built and installed programs as a user would, from a folder of their own.
#pragma once

#include <filesystem>
#include <string>

namespace pelko::test {

// A new empty folder in the tests' temporary folder.
std::filesystem::path FreshFolder();

// Runs a shell command in the folder: its exit status, its standard output and error in `out`.
int RunShellCommand(const std::filesystem::path& folder, const std::string& command,
                    std::string* out);

}  // namespace pelko::test
