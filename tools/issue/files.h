// Reading whole files and writing them without ever leaving one half-written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelko::issue {

// Bad input to the tool: the message says which file and what is wrong.
struct IssueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);

// Writes to a temporary file beside the target and renames it into place.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

}  // namespace pelko::issue
