// What `list` and `verify` tell about an issue file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelko::issue {

// One tab-separated line an entry: index, file offset, stored bytes (through the end code),
// expanded bytes, kind. Throws IssueError naming the file (name) if the program would refuse it.
std::string ListIssue(std::span<const uint8_t> file, const std::string& name);

// What verify finds, each as one line.
struct Findings {
  // What the program refuses at start-up (the same rule for every verb): the file is damaged.
  std::vector<std::string> damage;
  // Where a file the program plays differs from what build writes: streams laid out or coded
  // otherwise, headers that are not the issue's own, texts that break the authoring rules
  // (the reader shows them as it shows every text).
  std::vector<std::string> notes;
};
Findings VerifyIssue(std::span<const uint8_t> file);

}  // namespace pelko::issue
