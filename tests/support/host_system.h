// What tests need of the host system: its environment variables, a file with no end, a FIFO,
// the process's id and its file-creation mask.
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

// The value is UTF-8, as the programs read it.
void SetVariable(const std::string& name, const std::string& value);
void UnsetVariable(const std::string& name);

// A file that reads on for ever ("/dev/zero"), for the reads that must stop at a bound; Windows
// has none.
std::optional<std::string> EndlessFile();

// Makes a FIFO at path, whose opening for reading waits for a writer; false where there are none
// (Windows).
bool MakeFifo(const std::string& path);

// This process's id.
unsigned long ProcessId();

// Sets the mask that new files' permissions are taken through, giving back the one before;
// Windows keeps no such mask (nor permission bits but read-only): nothing is set, 0 given back.
unsigned SetFileCreationMask(unsigned mask);

}  // namespace pelko::test
