// Checking a MenuTree block front to back, then its sub-menus from the top record down.
#include "issue_format/menu_tree_check.h"

#include <algorithm>
#include <map>
#include <vector>

#include "issue_format/built_in_issue.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/menu_records.h"

namespace pelko::menutree {
namespace {

constexpr int kMostItems = kHotspotSlots;
// A label's box, frame and all, must lie on the 320x200 screen. A title has no frame: its cells
// may reach the last column, and it may begin on the screen's last text row.
constexpr int kLastColumn = 319, kLastRow = 199;
constexpr int kTitleEndColumn = 320, kLastTitleRow = 184;
constexpr int kTextRows = 25, kTextColumns = 80;

// The fewest bytes that read as a record: header, empty title, end mark. Fewer bytes behind the
// last record are not one.
constexpr size_t kSmallestRecord = 7 + 1 + 2;

std::string TitleFault(const MenuRecord& record) {
  if (BoxOfText(record.title_x, record.title_y, record.title.size()).right > kTitleEndColumn) {
    return "title runs past column " + std::to_string(kTitleEndColumn);
  }
  if (record.title_y > kLastTitleRow) return "title below row " + std::to_string(kLastTitleRow);
  return {};
}

// Each fault names the first or last column or row where the label itself may stand.
std::string LabelFault(const ItemRecord& item) {
  const TextBox box = BoxOfText(item.x, item.y, item.label.size());
  if (box.left < 0) return "label left of column " + std::to_string(kBoxMargin);
  if (box.top < 0) return "label above row " + std::to_string(kBoxMargin);
  if (box.right > kLastColumn) return "label runs past column " + std::to_string(kLastColumn);
  if (box.bottom > kLastRow) {
    return "label below row " + std::to_string(kLastRow - kCellHeight);
  }
  return {};
}

std::string EntryFault(const char* kind_name, EntryKind kind, uint16_t entry,
                       const EntrySizes& entry_sizes) {
  const std::string name = std::string(kind_name) + " entry " + std::to_string(entry);
  const std::optional<uint32_t> size = entry_sizes(entry);
  if (!size) return name + " is not in the issue";
  if (SizeFitsKind(kind, *size)) return {};
  if (kind == EntryKind::kPicture) {
    return name + " expands to " + std::to_string(*size) + " bytes, a picture has " +
           std::to_string(kPictureEntrySize);
  }
  return name + " expands to " + std::to_string(*size) + " bytes, an article has at most " +
         std::to_string(kLargestArticleSize);
}

std::string ActionFault(const ItemRecord& item, const std::map<uint16_t, size_t>& starts,
                        const EntrySizes& entry_sizes) {
  switch (KindOfAction(item.action)) {
    case ActionKind::kBack:
      return {};
    case ActionKind::kSubMenu:
      if (starts.count(item.argument) == 0) {
        return "sub-menu at " + std::to_string(item.argument) + " is no record's start";
      }
      return {};
    case ActionKind::kPicture:
      return EntryFault("picture", EntryKind::kPicture, item.argument, entry_sizes);
    case ActionKind::kArticle:
      return EntryFault("article", EntryKind::kArticle, item.argument, entry_sizes);
  }
  return {};
}

std::optional<TreeFault> RecordFault(const MenuRecord& record,
                                     const std::map<uint16_t, size_t>& starts,
                                     const EntrySizes& entry_sizes) {
  const size_t items = record.items.size();
  const auto fault_of_record = [&](std::string what) {
    return TreeFault{record.position, 0, std::move(what)};
  };
  if (items == 0) return fault_of_record("no items");
  if (items > kMostItems) {
    return fault_of_record(std::to_string(items) + " items, at most " + std::to_string(kMostItems));
  }
  std::string fault = EntryFault("picture", EntryKind::kPicture, record.picture, entry_sizes);
  if (fault.empty()) fault = TitleFault(record);
  if (!fault.empty()) return fault_of_record(fault);
  for (size_t i = 0; i < items; ++i) {
    fault = LabelFault(record.items[i]);
    if (fault.empty()) fault = ActionFault(record.items[i], starts, entry_sizes);
    if (!fault.empty()) return TreeFault{record.position, i + 1, fault};
  }
  return std::nullopt;
}

// Follows the sub-menus from the top record, depth first, with the menus open above each, and
// finds the fault that walking every path in that order meets first, while entering each menu
// once. A menu met again has been walked whole without a cycle (any edge from it to an open menu
// would have been one), so only its height matters: the most menus a path from it opens. Walking
// every path instead costs width to the power of depth: 16 menus each opening the next with 4
// items took 11 s that way, and with 20 items (20^15 paths) would never end; checked menu by
// menu, that tree takes 8 us and one of 200 menus in 16 layers 85 us (bench_menu_tree_check).
class PathCheck {
 public:
  PathCheck(const std::vector<MenuRecord>& records, const std::map<uint16_t, size_t>& starts)
      : records_(records),
        starts_(starts),
        state_(records.size(), State::kUnseen),
        height_(records.size(), 0) {}

  std::optional<TreeFault> Fault() {
    Visit(0);
    return fault_;
  }

  // Once Fault has found none: the most menus a path from the top opens.
  size_t TopHeight() const { return height_[0]; }

 private:
  enum class State { kUnseen, kOpen, kWalked };

  size_t Target(const ItemRecord& item) const { return starts_.at(item.argument); }

  TreeFault TooDeep(const MenuRecord& menu, size_t item) const {
    return TreeFault{menu.position, item + 1,
                     "sub-menu would be menu " + std::to_string(kDeepestMenuPath + 1) +
                         " open at once, at most " + std::to_string(kDeepestMenuPath)};
  }

  void Visit(size_t record) {
    state_[record] = State::kOpen;
    open_.push_back(record);
    const MenuRecord& menu = records_[record];
    size_t height = 1;
    for (size_t i = 0; i < menu.items.size() && !fault_; ++i) {
      if (menu.items[i].action != kActionSubMenu) continue;
      const size_t target = Target(menu.items[i]);
      if (state_[target] == State::kOpen) {
        fault_ = TreeFault{menu.position, i + 1,
                           "sub-menu at " + std::to_string(records_[target].position) +
                               " is already open above it"};
      } else if (open_.size() == kDeepestMenuPath) {
        fault_ = TooDeep(menu, i);
      } else if (state_[target] == State::kWalked) {
        if (open_.size() + height_[target] > kDeepestMenuPath) {
          fault_ = FirstTooDeepBelow(target, open_.size() + 1);
        }
      } else {
        Visit(target);
      }
      if (!fault_) height = std::max(height, 1 + height_[target]);
    }
    open_.pop_back();
    state_[record] = State::kWalked;
    height_[record] = height;
  }

  // The first path, in walking order, from a walked menu opened as menu `open` that opens one
  // menu too many: at each menu, the first sub-menu whose height reaches past the limit.
  TreeFault FirstTooDeepBelow(size_t record, size_t open) const {
    for (;; ++open) {
      const MenuRecord& menu = records_[record];
      for (size_t i = 0; i < menu.items.size(); ++i) {
        if (menu.items[i].action != kActionSubMenu) continue;
        if (open == kDeepestMenuPath) return TooDeep(menu, i);
        if (open + height_[Target(menu.items[i])] > kDeepestMenuPath) {
          record = Target(menu.items[i]);
          break;
        }
      }
    }
  }

  const std::vector<MenuRecord>& records_;
  const std::map<uint16_t, size_t>& starts_;
  std::vector<State> state_;
  std::vector<size_t> height_;  // of each walked menu: the most menus a path from it opens
  std::vector<size_t> open_;
  std::optional<TreeFault> fault_;
};

}  // namespace

std::string TreeFault::Text() const {
  return record ? PlaceInTree(*record, item) + ": " + what : what;
}

std::optional<TreeFault> CheckMenuTree(std::span<const uint8_t> block,
                                       const EntrySizes& entry_sizes) {
  if (block.empty()) return TreeFault{std::nullopt, 0, "no records"};
  std::vector<MenuRecord> records;
  std::map<uint16_t, size_t> starts;  // record position to its number in block order
  for (size_t at = 0; at < block.size();) {
    if (at > 0 && block.size() - at < kSmallestRecord) {
      return TreeFault{std::nullopt, 0,
                       std::to_string(block.size() - at) + " bytes after the last record"};
    }
    RecordReading reading = ReadRecordAt(block, at);
    if (!reading.fault.empty()) return TreeFault{at, reading.item, reading.fault};
    starts[reading.record.position] = records.size();
    records.push_back(std::move(reading.record));
    at = reading.end;
  }
  for (const MenuRecord& record : records) {
    if (auto fault = RecordFault(record, starts, entry_sizes)) return fault;
  }
  return PathCheck(records, starts).Fault();
}

int MostMenusOpen(std::span<const uint8_t> block) {
  const std::vector<MenuRecord> records = ReadMenuRecords(block);
  std::map<uint16_t, size_t> starts;
  for (size_t i = 0; i < records.size(); ++i) starts[records[i].position] = i;
  PathCheck paths(records, starts);
  if (paths.Fault()) throw MalformedMenuTree("the menu tree does not pass its check");
  return static_cast<int>(paths.TopHeight());
}

std::string MenuTreeFault(std::span<const uint8_t> block, const EntrySizes& entry_sizes) {
  const std::optional<TreeFault> fault = CheckMenuTree(block, entry_sizes);
  return fault ? fault->Text() : std::string();
}

std::string FarewellTextFault(std::span<const uint8_t> text) {
  int row = 0, column = 0;
  for (const uint8_t byte : text) {
    if (byte == kFarewellEnd) return {};
    if (byte == kFarewellNextRow) {
      column = 0;
      if (++row == kTextRows) return "more than " + std::to_string(kTextRows) + " rows";
      continue;
    }
    if (++column > kTextColumns) {
      return "row " + std::to_string(row) + " longer than " + std::to_string(kTextColumns) +
             " characters";
    }
  }
  return "no NUL inside the entry";
}

}  // namespace pelko::menutree
