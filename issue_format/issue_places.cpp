// Only the entries a place needs are expanded: the tree once, an article when its pages are
// asked for.
#include "issue_format/issue_places.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "issue_format/article_pages.h"
#include "issue_format/bound_trailer.h"
#include "issue_format/built_in_issue.h"
#include "issue_format/entry_check.h"
#include "issue_format/little_endian.h"
#include "issue_format/overlay_layout.h"

namespace pelko::places {
namespace {

using Bytes = std::vector<uint8_t>;

struct IssueBytes {
  Bytes issue;
  std::vector<uint32_t> directory;
};

std::span<const uint8_t> IssuePart(std::span<const uint8_t> file) {
  const std::span<const uint8_t> last = file.last(std::min(file.size(), kBoundTrailerSize));
  const TrailerReading reading = FindIssue(last, file.size());
  if (!reading.fault.empty()) throw PlaceError(reading.fault);
  return file.subspan(reading.issue->start, reading.issue->length);
}

std::shared_ptr<const IssueBytes> ReadDirectory(std::span<const uint8_t> file) {
  const std::span<const uint8_t> issue = IssuePart(file);
  if (issue.size() < kDirectoryPositionOffset + 2 ||
      ReadWord(issue, kTestWordOffset) != kOverlayTestWord)
    throw PlaceError("no issue: test word 1995 not found");
  const uint16_t at = ReadWord(issue, kDirectoryPositionOffset);
  if (size_t{at} + kDirectorySize > issue.size())
    throw PlaceError("no issue: the directory runs past the end of the file");
  auto read = std::make_shared<IssueBytes>();
  read->issue.assign(issue.begin(), issue.end());
  for (int slot = 0; slot < kDirectorySlots; ++slot)
    read->directory.push_back(ReadDoubleWord(issue, at + 4 * slot));
  return read;
}

Bytes Expanded(const IssueBytes& read, int slot) {
  const uint32_t offset = read.directory[slot];
  const auto size = static_cast<uint32_t>(read.issue.size());
  const std::span<const uint8_t> stream =
      std::span(read.issue).subspan(std::min(offset, size), EntryReadSize(offset, size));
  Bytes output(kBufferSize);
  const CheckedEntry entry = CheckStream(offset, size, stream, output);
  if (!entry.damage.empty())
    throw PlaceError("entry " + std::to_string(slot) + ": " + entry.damage);
  output.resize(entry.result.output_size);
  return output;
}

}  // namespace

PlaceTree ReadPlaceTree(std::span<const uint8_t> file) {
  const std::shared_ptr<const IssueBytes> read = ReadDirectory(file);
  PlaceTree tree;
  try {
    tree.records = read->directory[kMenuTreeSlot] == kUnusedSlotValue
                       ? menutree::BuiltInMenuRecords()
                       : menutree::ReadMenuRecords(Expanded(*read, kMenuTreeSlot));
  } catch (const menutree::MalformedMenuTree& fault) {
    throw PlaceError(std::string("menu tree: ") + fault.what());
  }
  if (tree.records.empty()) throw PlaceError("menu tree: no menus");
  tree.pages_of = [read](uint16_t article) {
    if (article >= kEntrySlots) return size_t{1};
    return ArticlePageStarts(Expanded(*read, article)).size();
  };
  return tree;
}

}  // namespace pelko::places
