// Checking a whole issue: reading its header, directory and entries, then judging what they
// expand to.
#include "issue_format/issue_check.h"

#include <algorithm>
#include <optional>

#include "issue_format/entry_check.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/little_endian.h"
#include "issue_format/menu_tree_check.h"
#include "issue_format/overlay_layout.h"

namespace pelko {
namespace {

// What reading a slot gave: its stream's damage, or the size of its expansion.
struct SlotContent {
  std::string stream_damage;
  uint32_t size = 0;
};

// The issue's entries as expanded, and the bytes of its own farewell text and tree.
struct Content {
  bool own_tree = false;
  std::map<int, SlotContent> slots;
  std::span<const uint8_t> farewell_text, menu_tree;  // judged only where the slot is sound
};

// The slots whose index gives their kind, which the program cannot play without.
bool KindByIndex(int slot, bool own_tree) {
  return own_tree ? IsProgramEntry(slot) : slot < kIssueEntryCount;
}

std::string SlotDamage(int slot, const SlotContent* content, bool own_tree) {
  if (!content) return KindByIndex(slot, own_tree) ? "not in the issue" : "";
  if (!content->stream_damage.empty()) return content->stream_damage;
  if (content->size > kBufferSize) return kPastTheBufferFault;
  if (!KindByIndex(slot, own_tree)) return {};
  return KindSizeFault(KindOfEntry(static_cast<uint16_t>(slot)), content->size);
}

std::string EntryFinding(int slot, const std::string& damage) {
  return "entry " + std::to_string(slot) + ": " + damage;
}

// Every finding about the content, in slot order and then the farewell text and the tree; each
// slot's damage goes to damage_of.
std::vector<std::string> ContentFindings(const Content& content,
                                         std::map<int, std::string>& damage_of) {
  std::vector<std::string> findings;
  std::map<int, const SlotContent*> judged;
  for (const auto& [slot, read] : content.slots) judged[slot] = &read;
  for (int slot = 0; slot < kIssueEntryCount; ++slot) {
    if (KindByIndex(slot, content.own_tree)) judged.try_emplace(slot, nullptr);
  }
  for (const auto& [slot, read] : judged) {
    std::string damage = SlotDamage(slot, read, content.own_tree);
    if (damage.empty()) continue;
    findings.push_back(EntryFinding(slot, damage));
    damage_of[slot] = std::move(damage);
  }
  const auto sound = [&](int slot) {
    return content.slots.count(slot) != 0 && damage_of.count(slot) == 0;
  };
  if (sound(kFarewellTextSlot)) {
    const std::string fault = menutree::FarewellTextFault(content.farewell_text);
    if (!fault.empty()) findings.push_back("farewell text: " + fault);
  }
  if (!content.own_tree || !sound(kMenuTreeSlot)) return findings;
  const std::string fault = menutree::MenuTreeFault(content.menu_tree, [&](uint16_t slot) {
    if (slot >= kEntrySlots || !sound(slot)) return std::optional<uint32_t>{};
    return std::optional<uint32_t>{content.slots.at(slot).size};
  });
  if (!fault.empty()) findings.push_back("menu tree: " + fault);
  return findings;
}

// Whether the program reads a slot: with a tree of its own every used one, else entries 0-60
// and a farewell text of its own.
bool ProgramReads(int slot, bool used, bool own_tree) {
  if (own_tree) return used;
  return slot < kIssueEntryCount || (slot == kFarewellTextSlot && used);
}

// The header's test word and the directory it places; false with the finding if either fails.
bool ReadDirectory(uint32_t issue_size, const IssueBytesReader& read, CheckedIssue& issue) {
  std::vector<uint8_t> header(kHeaderBlockSize, 0);  // zeros past a short issue's end
  read(0, std::span(header).first(std::min<uint32_t>(kHeaderBlockSize, issue_size)));
  issue.test_word = ReadWord(header, kTestWordOffset) == kOverlayTestWord;
  if (!issue.test_word) {
    issue.findings.push_back(kNoTestWordFinding);
    return false;
  }
  issue.directory_at = ReadWord(header, kDirectoryPositionOffset);
  std::vector<uint8_t> bytes(kDirectorySize);
  if (uint32_t{issue.directory_at} + kDirectorySize > issue_size ||
      read(issue.directory_at, bytes) != kDirectorySize) {
    issue.findings.push_back("directory at " + std::to_string(issue.directory_at) +
                             " runs past the end of the issue");
    return false;
  }
  for (int slot = 0; slot < kDirectorySlots; ++slot) {
    issue.directory.push_back(ReadDoubleWord(bytes, 4 * slot));
  }
  return true;
}

}  // namespace

CheckedIssue CheckIssue(uint32_t issue_size, const IssueBytesReader& read,
                        const ExpandedEntryUse& use) {
  CheckedIssue issue;
  if (!ReadDirectory(issue_size, read, issue)) return issue;
  issue.own_tree = issue.directory[kMenuTreeSlot] != kUnusedSlotValue;
  std::vector<uint8_t> load(kLoadRequestSize), output(kBufferSize);
  Content content{issue.own_tree, {}, {}, {}};
  for (int slot = 0; slot < kDirectorySlots; ++slot) {
    if (!ProgramReads(slot, issue.directory[slot] != kUnusedSlotValue, issue.own_tree)) continue;
    EntryReading entry{static_cast<uint16_t>(slot), issue.directory[slot], {}, {}};
    const uint32_t wanted = EntryReadSize(entry.offset, issue_size);
    const size_t arrived = wanted == 0 ? 0 : read(entry.offset, std::span(load).first(wanted));
    CheckedEntry checked =
        CheckStream(entry.offset, issue_size, std::span(load).first(arrived), output);
    entry.result = checked.result;
    content.slots[slot] = {std::move(checked.damage), entry.result.output_size};
    const std::span<const uint8_t> expanded = std::span(output).first(entry.result.output_size);
    if (slot == kFarewellTextSlot) issue.farewell_text.assign(expanded.begin(), expanded.end());
    if (slot == kMenuTreeSlot) issue.menu_tree.assign(expanded.begin(), expanded.end());
    if (use) use(entry, expanded);
    issue.entries.push_back(std::move(entry));
  }
  content.farewell_text = issue.farewell_text;
  content.menu_tree = issue.menu_tree;
  std::map<int, std::string> damage_of;
  issue.findings = ContentFindings(content, damage_of);
  for (EntryReading& entry : issue.entries) {
    if (const auto found = damage_of.find(entry.slot); found != damage_of.end()) {
      entry.damage = found->second;
    }
  }
  return issue;
}

CheckedIssue CheckIssue(std::span<const uint8_t> issue, const ExpandedEntryUse& use) {
  // No more than an issue file holds, which fits 32 bits; a longer span is read as far as that.
  const auto size = static_cast<uint32_t>(std::min<size_t>(issue.size(), UINT32_MAX));
  return CheckIssue(
      size,
      [issue](uint32_t offset, std::span<uint8_t> into) {
        const size_t count =
            offset < issue.size() ? std::min(into.size(), issue.size() - offset) : 0;
        std::copy_n(issue.begin() + offset, count, into.begin());
        return count;
      },
      use);
}

std::vector<std::string> ExpandedIssueFindings(const std::map<int, std::vector<uint8_t>>& entries) {
  Content content;
  content.own_tree = entries.count(kMenuTreeSlot) != 0;
  for (const auto& [slot, bytes] : entries) {
    if (ProgramReads(slot, /*used=*/true, content.own_tree)) {
      content.slots[slot] = {{}, static_cast<uint32_t>(bytes.size())};
    }
  }
  if (const auto farewell = entries.find(kFarewellTextSlot); farewell != entries.end()) {
    content.farewell_text = farewell->second;
  }
  if (const auto tree = entries.find(kMenuTreeSlot); tree != entries.end()) {
    content.menu_tree = tree->second;
  }
  std::map<int, std::string> damage_of;
  return ContentFindings(content, damage_of);
}

}  // namespace pelko
