// Files and folders made exclusively: the call fails, with errno EEXIST, where the name is
// taken, so nothing placed there beforehand (a link to another file) is written through.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace pelko::platform {

// A descriptor open for writing bytes as they are, not inherited by child processes; -1 when
// the file cannot be made.
int CreateNewFile(const std::filesystem::path& path);

// Writes all of bytes to a descriptor from CreateNewFile and closes it, whatever the write did;
// false when either failed.
bool WriteAllAndClose(int descriptor, std::span<const uint8_t> bytes);

bool CreateNewFolder(const std::filesystem::path& path);

}  // namespace pelko::platform
