// What `list` and `verify` tell about an issue file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelko::issue {

// One tab-separated line an entry: index, file offset, stored bytes (through the end code),
// expanded bytes, kind. Throws IssueError naming the file (name) if the directory cannot be
// read or a stream is damaged.
std::string ListIssue(std::span<const uint8_t> file, const std::string& name);

// Every break of the issue file's rules found, each as one line; none for a sound file.
std::vector<std::string> VerifyIssue(std::span<const uint8_t> file);

}  // namespace pelko::issue
