// --watch: the author's preview. The issue is built from its manifest by pelko-issue, and the
// manifest's folder is watched: every save builds it again, into the other of two files, so
// that the run in progress keeps reading the one it opened.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace pelko::app {

class IssueWatch {
 public:
  // tool: pelko-issue; folder: where the builds go.
  IssueWatch(std::filesystem::path manifest, std::filesystem::path tool,
             std::filesystem::path folder);

  struct Build {
    std::optional<std::filesystem::path> issue;  // the file built, or none
    std::string messages;                        // what the build said on standard error
    std::chrono::milliseconds took{};
  };
  Build BuildIssue();

  // Whether a file of the manifest's folder was saved, added or removed since the last call.
  bool Saved();

 private:
  // A file's last write time and size: Windows' C runtime gives the time in whole seconds, so a
  // save within the second of the last is told by its size.
  using Stamp = std::pair<std::filesystem::file_time_type, uintmax_t>;
  std::map<std::filesystem::path, Stamp> Stamps() const;

  std::filesystem::path manifest_, tool_, folder_;
  std::map<std::filesystem::path, Stamp> stamps_;
  int next_ = 0;  // which of the two files the next build writes
};

}  // namespace pelko::app
