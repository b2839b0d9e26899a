// The build runs pelko-issue as a command of its own: the program holds none of the tool's code.
#include "app/issue_watch.h"

#include <fstream>
#include <iterator>

#include "platform/run_command.h"

namespace pelko::app {
namespace {

// Runs the build tool on a manifest and finds saves by comparing snapshots of the manifest's
// folder. BuildIssue writes to one of two files and changes over only after a success, while Saved
// replaces the snapshot that the constructor took. Paths are quoted so that blanks don't split
// them in the command.
std::string Quoted(const std::filesystem::path& path) {
  return "\"" + path.string() + "\"";
}

}  // namespace

IssueWatch::IssueWatch(std::filesystem::path manifest, std::filesystem::path tool,
                       std::filesystem::path folder)
    : manifest_(std::move(manifest)), tool_(std::move(tool)), folder_(std::move(folder)) {
  // Taken before any build, so a save made during the first build still shows at the next call of
  // Saved.
  stamps_ = Stamps();
}

IssueWatch::Build IssueWatch::BuildIssue() {
  const auto started = std::chrono::steady_clock::now();
  const std::filesystem::path issue = folder_ / (next_ == 0 ? "preview-a.exe" : "preview-b.exe");
  const std::filesystem::path said = folder_ / "build-messages.txt";
  const std::string command = Quoted(tool_) + " build " + Quoted(manifest_) + " -o " +
                              Quoted(issue) + " -q 2>" + Quoted(said);
  const bool built = platform::RunCommand(command);
  std::ifstream messages(said);
  Build build{std::nullopt,
              {std::istreambuf_iterator<char>(messages), std::istreambuf_iterator<char>()},
              std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - started)};
  // A failed build leaves next_ alone: if preview-a.exe is the last good issue, each retry writes
  // preview-b.exe until one succeeds.
  if (built) {
    build.issue = issue;
    next_ = 1 - next_;
  }
  return build;
}

std::map<std::filesystem::path, IssueWatch::Stamp> IssueWatch::Stamps() const {
  std::map<std::filesystem::path, Stamp> stamps;
  std::error_code error;
  // A manifest named without a folder has an empty parent path, which stands for the current
  // folder.
  const std::filesystem::path sources =
      manifest_.parent_path().empty() ? "." : manifest_.parent_path();
  for (auto file = std::filesystem::recursive_directory_iterator(sources, error);
       !error && file != std::filesystem::recursive_directory_iterator(); file.increment(error)) {
    if (file->is_regular_file(error))
      stamps[file->path()] = {file->last_write_time(error), file->file_size(error)};
  }
  return stamps;
}

bool IssueWatch::Saved() {
  auto stamps = Stamps();
  const bool saved = stamps != stamps_;
  stamps_ = std::move(stamps);
  return saved;
}

}  // namespace pelko::app
