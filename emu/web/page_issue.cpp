// Reading the page's issue, sleeping while its bytes are on their way.
#include "emu/web/page_issue.h"

#include "emu/backend/run.h"
#include "emu/web/page_calls.h"
#include "emu/web/web_host.h"

namespace pelko::emu {
namespace {

// Sleeps until more of the issue has arrived; a stop asked for meanwhile ends the run.
void WaitForMore() {
  if (ThePageControls().stop_requested()) throw HostStop(StopReason::kFreshStart);
  pelko_wait_for_issue();
  if (ThePageControls().stop_requested()) throw HostStop(StopReason::kFreshStart);
}

}  // namespace

uint64_t PageIssue::Size() {
  double size = pelko_issue_size();
  for (; size < 0; size = pelko_issue_size()) WaitForMore();
  return static_cast<uint64_t>(size);
}

size_t PageIssue::ReadAt(uint64_t position, std::span<uint8_t> into) {
  const double wanted = static_cast<double>(into.size());
  double read = pelko_issue_read(static_cast<double>(position), into.data(), wanted);
  for (; read < 0; read = pelko_issue_read(static_cast<double>(position), into.data(), wanted)) {
    WaitForMore();
  }
  return static_cast<size_t>(read);
}

bool PageIssue::WaitForAll() {
  while (!pelko_issue_whole()) {
    if (ThePageControls().stop_requested()) return false;
    pelko_wait_for_issue();
  }
  return !ThePageControls().stop_requested();
}

PageIssue& ThePageIssue() {
  static PageIssue issue;
  return issue;
}

}  // namespace pelko::emu
