// The check of an issue's own menu tree on arbitrary blocks. Whatever the block, the check ends
// with a fault or none; a block it passes reads back whole, packs back into the same bytes, and
// keeps every limit that the menu engine relies on, checked here again on its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "issue_format/entry_kinds.h"
#include "issue_format/menu_records.h"
#include "issue_format/menu_tree_check.h"

namespace {

using namespace pelko;

// A stand-in issue: even entries below 40 are pictures, odd ones articles, the rest missing.
std::optional<uint32_t> Sizes(uint16_t entry) {
  if (entry >= 40) return std::nullopt;
  return entry % 2 == 0 ? kPictureEntrySize : 1000;
}

void Expect(bool holds) {
  if (!holds) std::abort();
}

void ExpectWithinLimits(const menutree::MenuRecord& record) {
  Expect(!record.items.empty() && record.items.size() <= menutree::kHotspotSlots);
  Expect(record.title_x + 8 * record.title.size() <= 320 && record.title_y <= 184);
  Expect(Sizes(record.picture) == kPictureEntrySize);
  for (const menutree::ItemRecord& item : record.items) {
    Expect(item.x >= 2 && item.y >= 2 && item.y <= 183);
    Expect(item.x + 8 * item.label.size() <= 319);
    const std::optional<EntryKind> opened = menutree::EntryOpenedBy(item.action);
    if (opened == EntryKind::kPicture) Expect(Sizes(item.argument) == kPictureEntrySize);
    if (opened == EntryKind::kArticle) Expect(Sizes(item.argument).has_value());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> block(data, size);
  if (!menutree::MenuTreeFault(block, Sizes).empty()) return 0;
  const std::vector<menutree::MenuRecord> records = menutree::ReadMenuRecords(block);
  Expect(!records.empty() && records.front().position == menutree::kTopMenuPosition);
  Expect(menutree::PackMenuRecords(records) == std::vector<uint8_t>(block.begin(), block.end()));
  for (const menutree::MenuRecord& record : records) ExpectWithinLimits(record);
  return 0;
}
