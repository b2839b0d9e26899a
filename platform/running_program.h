// The file of the program that is running, from the system rather than from argv[0].
#pragma once

#include <filesystem>
#include <string>

namespace pelko::platform {

// Empty when the system cannot say.
std::filesystem::path RunningProgram();

// A program's file name on this system: "pelko" here is "pelko.exe" on Windows.
std::filesystem::path ProgramFileName(const std::string& name);

// Whether the file is a program that the user may run: executable here, any regular file on
// Windows (whose name, with ProgramFileName, says it is a program).
bool IsProgramFile(const std::filesystem::path& path);

}  // namespace pelko::platform
