// The same checks as the program's own reading, so that what reads here reads there.
#include "issue_format/issue_entries.h"

#include <algorithm>

#include "issue_format/bound_trailer.h"
#include "issue_format/entry_check.h"
#include "issue_format/little_endian.h"
#include "issue_format/overlay_layout.h"

namespace pelko {

// Each early return leaves issue_ and directory_ empty. Used looks at fault_ before it indexes
// directory_, so every slot of a faulty file counts as unused.
IssueEntries::IssueEntries(std::span<const uint8_t> file) {
  const std::span<const uint8_t> last = file.last(std::min(file.size(), kBoundTrailerSize));
  const TrailerReading reading = FindIssue(last, file.size());
  if (!reading.fault.empty()) {
    fault_ = reading.fault;
    return;
  }
  const std::span<const uint8_t> issue = file.subspan(reading.issue->start, reading.issue->length);
  // The size is tested first because ReadWord checks no bounds. Positions from here on count from
  // the issue's start, not the file's: with an issue starting at 50000, a directory position of 64
  // is file byte 50064.
  if (issue.size() < kDirectoryPositionOffset + 2 ||
      ReadWord(issue, kTestWordOffset) != kOverlayTestWord) {
    fault_ = "no issue: test word 1995 not found";
    return;
  }
  const uint16_t at = ReadWord(issue, kDirectoryPositionOffset);
  if (size_t{at} + kDirectorySize > issue.size()) {
    fault_ = "no issue: the directory runs past the end of the file";
    return;
  }
  issue_.assign(issue.begin(), issue.end());
  for (int slot = 0; slot < kDirectorySlots; ++slot)
    directory_.push_back(ReadDoubleWord(issue, at + 4 * slot));
}

bool IssueEntries::Used(int slot) const {
  return fault_.empty() && directory_[slot] != kUnusedSlotValue;
}

IssueEntries::Entry IssueEntries::Expanded(int slot) const {
  if (!Used(slot)) return {{}, "entry " + std::to_string(slot) + ": unused"};
  const uint32_t offset = directory_[slot];
  const auto size = static_cast<uint32_t>(issue_.size());
  // An offset past the end is clamped so that subspan stays inside issue_; CheckStream still gets
  // the offset as the directory has it.
  const std::span<const uint8_t> stream =
      std::span(issue_).subspan(std::min(offset, size), EntryReadSize(offset, size));
  std::vector<uint8_t> output(kBufferSize);
  const CheckedEntry entry = CheckStream(offset, size, stream, output);
  if (!entry.damage.empty()) return {{}, "entry " + std::to_string(slot) + ": " + entry.damage};
  output.resize(entry.result.output_size);
  return {std::move(output), {}};
}

// A slot used in one issue only differs by its damage text, "unused". Expanded bytes are compared,
// so a stream that was only moved or packed differently is no change, nor are two streams with the
// same damage text.
std::vector<int> ChangedSlots(const IssueEntries& before, const IssueEntries& after) {
  std::vector<int> changed;
  for (int slot = 0; slot < kDirectorySlots; ++slot) {
    if (!before.Used(slot) && !after.Used(slot)) continue;
    const IssueEntries::Entry old_entry = before.Expanded(slot), new_entry = after.Expanded(slot);
    if (old_entry.bytes != new_entry.bytes || old_entry.damage != new_entry.damage)
      changed.push_back(slot);
  }
  return changed;
}

}  // namespace pelko
