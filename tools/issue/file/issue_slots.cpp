// The kinds of an issue's slots, by index or by what its own menu tree opens them as.
#include "tools/issue/file/issue_slots.h"

#include "issue_format/menu_records.h"
#include "issue_format/overlay_layout.h"

namespace pelko::issue {
namespace {

// Works out what each used directory slot of an issue with its own tree holds. OwnTreeSlots has
// KindsNamedByTree collect the kinds that the tree's whole records give to entries, then walks the
// directory and lets the fixed slots and the program's own entries go before those names.
// EntryKindOf and SlotKindOf translate between the two enums, the second by searching this table
// with the first, so a kind added to one belongs in the other.
constexpr SlotKind kEntrySlotKinds[] = {SlotKind::kPicture, SlotKind::kButtonBar, SlotKind::kFont,
                                        SlotKind::kArticle};

// The records read front to back as far as they are whole.
std::vector<menutree::MenuRecord> WholeRecords(std::span<const uint8_t> tree) {
  std::vector<menutree::MenuRecord> records;
  for (size_t at = 0; at < tree.size();) {
    menutree::RecordReading reading = menutree::ReadRecordAt(tree, at);
    // Where the next record starts is known only from a sound one, so the first fault ends the
    // reading and the records before it are kept.
    if (!reading.fault.empty()) break;
    records.push_back(std::move(reading.record));
    at = reading.end;
  }
  return records;
}

}  // namespace

std::string_view SlotKindName(SlotKind kind) {
  switch (kind) {
    case SlotKind::kMenuTree:
      return "menutree";
    case SlotKind::kFarewellText:
      return "farewell";
    case SlotKind::kIssueWords:
      return "words";
    case SlotKind::kUnnamed:
      return "unnamed";
    // Only the four kinds that EntryKindOf answers may reach this dereference; a new kind without
    // an entry kind needs a case of its own above.
    default:
      return EntryKindName(*EntryKindOf(kind));
  }
}

std::optional<EntryKind> EntryKindOf(SlotKind kind) {
  switch (kind) {
    case SlotKind::kPicture:
      return EntryKind::kPicture;
    case SlotKind::kButtonBar:
      return EntryKind::kButtonBar;
    case SlotKind::kFont:
      return EntryKind::kFont;
    case SlotKind::kArticle:
      return EntryKind::kArticle;
    default:
      return std::nullopt;
  }
}

SlotKind SlotKindOf(EntryKind kind) {
  for (const SlotKind slot_kind : kEntrySlotKinds) {
    if (EntryKindOf(slot_kind) == kind) return slot_kind;
  }
  return SlotKind::kUnnamed;
}

std::map<int, SlotKind> KindsNamedByTree(std::span<const uint8_t> tree) {
  std::map<int, SlotKind> kinds;
  const auto name = [&kinds](int entry, SlotKind kind) {
    // An entry opened both ways keeps to a picture's limits, the stricter.
    if (kinds.count(entry) == 0 || kind == SlotKind::kPicture) kinds[entry] = kind;
  };
  for (const menutree::MenuRecord& record : WholeRecords(tree)) {
    name(record.picture, SlotKind::kPicture);
    for (const menutree::ItemRecord& item : record.items) {
      if (const std::optional<EntryKind> opened = menutree::EntryOpenedBy(item.action)) {
        name(item.argument, SlotKindOf(*opened));
      }
    }
  }
  return kinds;
}

std::map<int, SlotKind> OwnTreeSlots(std::span<const uint32_t> directory,
                                     std::span<const uint8_t> tree) {
  const std::map<int, SlotKind> named = KindsNamedByTree(tree);
  std::map<int, SlotKind> slots;
  for (int slot = 0; slot < static_cast<int>(directory.size()); ++slot) {
    if (directory[slot] == kUnusedSlotValue) continue;
    const bool program_entry = IsProgramEntry(slot);
    if (slot == kMenuTreeSlot) {
      slots[slot] = SlotKind::kMenuTree;
    } else if (slot == kFarewellTextSlot) {
      slots[slot] = SlotKind::kFarewellText;
    } else if (program_entry) {
      slots[slot] = SlotKindOf(KindOfEntry(static_cast<uint16_t>(slot)));
    } else {
      // Only here does the tree decide: a program entry that the tree also opens has kept the kind
      // of its index above, and a used slot that no whole record names is unnamed.
      const auto found = named.find(slot);
      slots[slot] = found == named.end() ? SlotKind::kUnnamed : found->second;
    }
  }
  return slots;
}

}  // namespace pelko::issue
