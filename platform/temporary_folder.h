// A new folder of the process's own in the system's temporary folder.
#pragma once

#include <filesystem>
#include <string>

namespace pelko::platform {

// temp/PREFIX-XXXXXX with a name no other folder had; throws std::runtime_error when it cannot.
std::filesystem::path NewTemporaryFolder(const std::string& prefix);

}  // namespace pelko::platform
