// Reading the demo issue for the content tests.
#include "tests/content/demo_issue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace pelko::test {

std::filesystem::path DemoIssuePath() {
  return std::filesystem::path(PELKO_BINARY_DIR) / "app" / "demo-issue.exe";
}

std::filesystem::path EnglishIssuePath() {
  return std::filesystem::path(PELKO_BINARY_DIR) / "app" / "english-issue.exe";
}

namespace {

// A file that cannot be opened gives no bytes rather than an exception; ReadIssueFile then gets an
// empty input, and DemoPicture reports the outcome.
issue::ReadIssue ReadIssueAt(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const issue::Bytes bytes{std::istreambuf_iterator<char>(file), {}};
  return issue::ReadIssueFile(bytes);
}

}  // namespace

// The file is read on the first call, and later calls return the same object, so the reference
// stays good for the rest of the run.
const issue::ReadIssue& DemoIssue() {
  static const issue::ReadIssue issue = ReadIssueAt(DemoIssuePath());
  return issue;
}

const issue::ReadIssue& EnglishIssue() {
  static const issue::ReadIssue issue = ReadIssueAt(EnglishIssuePath());
  return issue;
}

issue::Picture DemoPicture(int entry) {
  const issue::ReadIssue& issue = DemoIssue();
  // A negative entry becomes a huge size_t and is refused here as well.
  if (issue.directory.empty() || issue.entries.size() <= size_t(entry)) {
    // ADD_FAILURE does not stop the test, so the caller goes on with an empty picture and should
    // check its size before indexing pixels.
    ADD_FAILURE() << DemoIssuePath() << " cannot be read (build the demo_issue target): "
                  << (issue.damage.empty() ? "" : issue.damage.front());
    return {};
  }
  issue::TgaReading reading = issue::ReadTga(issue.entries[entry].expanded);
  if (!reading.picture) {
    ADD_FAILURE() << "entry " << entry << " is not a picture: " << reading.fault;
    return {};
  }
  return *reading.picture;
}

}  // namespace pelko::test
