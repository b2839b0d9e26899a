// Reading files no further than their kind allows, and writing them without ever leaving one
// half-written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "issue_format/grouped.h"

namespace pelko::issue {

using ::pelko::Grouped;  // counts in the messages: 65536 -> "65,536"

// Bad input to the tool: the message says which file and what is wrong.
struct IssueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The file's bytes, if it holds at most limit of them. Throws IssueError naming the file when
// it is a folder or anything else that is not a regular file (a FIFO, a device), cannot be read,
// or holds more ("more than LIMIT bytes, the most WHAT has"); reads no more than the size it had
// when it was looked at.
std::vector<uint8_t> ReadFileUpTo(const std::filesystem::path& path, size_t limit,
                                  const std::string& what);

// Count bytes of a regular file from offset on. Throws IssueError naming the file if it has fewer.
std::vector<uint8_t> ReadFileRange(const std::filesystem::path& path, uint64_t offset,
                                   size_t count);

// A fresh name beside path (path.tmp-RANDOM) that make created exclusively: make returns false
// with errno EEXIST when the name is taken, and another is tried. Empty when none could be made.
std::filesystem::path UnusedNameBeside(
    const std::filesystem::path& path,
    const std::function<bool(const std::filesystem::path&)>& make);

// One file of a folder written whole: its name relative to the folder (with / between folders).
struct FolderFile {
  std::string name;
  std::span<const uint8_t> bytes;
};

// Makes folder, which must be missing or empty, holding exactly these files: they are written
// into a folder of a fresh name beside it, which is then renamed into place, so nothing is left
// half-written. Throws IssueError naming the folder.
void WriteNewFolder(const std::filesystem::path& folder, const std::vector<FolderFile>& files);

// Throws IssueError naming the folder unless it is missing or empty.
void RefuseUnlessNewFolder(const std::filesystem::path& folder);

// Writes to a temporary file beside the target and renames it into place.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

}  // namespace pelko::issue
