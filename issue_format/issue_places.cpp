// Only the entries a place needs are expanded: the tree once, an article when its pages are
// asked for; a reopening compares every entry of the two builds.
#include "issue_format/issue_places.h"

#include <memory>
#include <string>

#include "issue_format/article_pages.h"
#include "issue_format/built_in_issue.h"
#include "issue_format/issue_entries.h"
#include "issue_format/issue_words.h"
#include "issue_format/overlay_layout.h"
#include "issue_format/reopening.h"

namespace pelko::places {
namespace {

std::vector<uint8_t> Expanded(const IssueEntries& entries, int slot) {
  IssueEntries::Entry entry = entries.Expanded(slot);
  if (!entry.damage.empty()) throw PlaceError(entry.damage);
  return std::move(entry.bytes);
}

PlaceTree TreeOf(const std::shared_ptr<const IssueEntries>& entries) {
  if (!entries->fault().empty()) throw PlaceError(entries->fault());
  PlaceTree tree;
  if (entries->Used(kMenuTreeSlot)) {
    // Read without a catch of its own: the page's build catches only where its callers do.
    menutree::MenuRecordsReading every =
        menutree::ReadEveryMenuRecord(Expanded(*entries, kMenuTreeSlot));
    if (!every.fault.empty()) throw PlaceError("menu tree: " + every.fault);
    tree.records = std::move(every.records);
  } else {
    tree.records = menutree::BuiltInMenuRecords();
  }
  if (tree.records.empty()) throw PlaceError("menu tree: no menus");
  tree.code_page = IssueTextCodePage(*entries);
  tree.pages_of = [entries](uint16_t article) {
    if (article >= kEntrySlots) return size_t{1};
    return ArticlePageStarts(Expanded(*entries, article)).size();
  };
  return tree;
}

}  // namespace

PlaceTree ReadPlaceTree(std::span<const uint8_t> file) {
  return TreeOf(std::make_shared<const IssueEntries>(file));
}

Reopening ReopenIn(std::span<const uint8_t> old_file, const Place& at,
                   std::span<const uint8_t> new_file) {
  const auto old_entries = std::make_shared<const IssueEntries>(old_file);
  const auto new_entries = std::make_shared<const IssueEntries>(new_file);
  Reopening reopening{TreeOf(new_entries), {}};
  reopening.place = ReopeningPlace(TreeOf(old_entries), at, reopening.tree,
                                   ChangedSlots(*old_entries, *new_entries));
  return reopening;
}

}  // namespace pelko::places
