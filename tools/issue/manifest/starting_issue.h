// `new`: the sources of a small, complete issue with menus of its own, for an author to start
// from. They are the English issue's, carried inside the tool.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace pelko::issue {

struct StartingIssueFile {
  const char* name;  // relative to the issue's folder, with / between folders
  std::span<const unsigned char> bytes;
};

// The starting issue's files (made at build time).
std::vector<StartingIssueFile> StartingIssueFiles();

// Writes the files into folder, which must be missing or empty; none is written if any fails.
// Throws IssueError naming the folder.
void WriteStartingIssue(const std::filesystem::path& folder,
                        const std::vector<StartingIssueFile>& files);

}  // namespace pelko::issue
