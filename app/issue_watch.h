// --watch: the author's preview. The issue is built from its manifest by pelko-issue, and the
// manifest's folder is watched: every save builds it again, into the other of two files, so
// that the run in progress keeps reading the one it opened.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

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
  std::map<std::filesystem::path, std::filesystem::file_time_type> Stamps() const;

  std::filesystem::path manifest_, tool_, folder_;
  std::map<std::filesystem::path, std::filesystem::file_time_type> stamps_;
  int next_ = 0;  // which of the two files the next build writes
};

}  // namespace pelko::app
