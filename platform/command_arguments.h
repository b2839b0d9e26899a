// The program's arguments as UTF-8 text, its own name first, as the programs keep all text.
#pragma once

#include <string>
#include <vector>

namespace pelko::platform {

// Here argv as it is; on Windows the wide command line, since argv holds the arguments in the
// ANSI code page, which has no Ő (1252) nor any Cyrillic or Greek letter.
std::vector<std::string> CommandArguments(int argc, char** argv);

}  // namespace pelko::platform
