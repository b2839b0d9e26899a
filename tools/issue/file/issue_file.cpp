// Laying out and reading back the issue file.
#include "tools/issue/file/issue_file.h"

#include <algorithm>
#include <cstring>
#include <future>

#include "issue_format/entry_check.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/little_endian.h"
#include "issue_format/menu_tree_check.h"
#include "issue_format/overlay_layout.h"
#include "tools/issue/encoder/lz91_encoder.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

constexpr size_t kHeaderSize = 32;  // 2 paragraphs: the standard fields and the two words
constexpr size_t kParagraph = 16;
constexpr size_t kPage = 512;
constexpr uint16_t kStackParagraphs = 16;
constexpr uint16_t kAllFreeMemory = 0xFFFF;

// push cs; pop ds; mov dx, message; mov ah, 09h; int 21h; mov ax, 4C01h; int 21h; message.
constexpr uint8_t kNoteProgram[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09,
                                    0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
constexpr char kNote[] = "PELKO issue file: open it with pelko.\r\n$";

Bytes LoadImage() {
  Bytes image(std::begin(kNoteProgram), std::end(kNoteProgram));
  image.insert(image.end(), kNote, kNote + std::strlen(kNote));
  image.resize((image.size() + kParagraph - 1) / kParagraph * kParagraph, 0);
  return image;
}

}  // namespace

Bytes ExecutablePart() {
  const Bytes image = LoadImage();
  const size_t size = kHeaderSize + image.size();
  Bytes exe(kHeaderSize, 0);
  exe[0] = 'M';
  exe[1] = 'Z';
  PutWord(exe, 2, size % kPage);
  PutWord(exe, 4, (size + kPage - 1) / kPage);
  PutWord(exe, 8, kHeaderSize / kParagraph);
  PutWord(exe, 10, kStackParagraphs);
  PutWord(exe, 12, kAllFreeMemory);
  PutWord(exe, 14, image.size() / kParagraph);  // the stack right behind the image
  PutWord(exe, 16, kStackParagraphs * kParagraph);
  PutWord(exe, 24, kTestWordOffset);  // no relocations
  PutWord(exe, kTestWordOffset, kOverlayTestWord);
  PutWord(exe, kDirectoryPositionOffset, size);
  exe.insert(exe.end(), image.begin(), image.end());
  return exe;
}

Bytes LayOutIssue(std::span<const Bytes> streams) {
  Bytes file = ExecutablePart();
  const size_t directory_at = file.size();
  file.resize(directory_at + kDirectorySize, 0);
  for (int slot = 0; slot < kDirectorySlots; ++slot) {
    uint32_t value = kUnusedSlotValue;
    if (slot < static_cast<int>(streams.size()) && !streams[slot].empty()) {
      value = static_cast<uint32_t>(file.size());
      file.insert(file.end(), streams[slot].begin(), streams[slot].end());
      file.resize(file.size() + StreamPadding(streams[slot].size()), 0);
    }
    PutDoubleWord(file, directory_at + 4 * slot, value);
  }
  return file;
}

size_t UsedSlotCount(std::span<const uint8_t> laid_out) {
  const size_t directory_at = ReadWord(laid_out, kDirectoryPositionOffset);
  size_t used = 0;
  for (int slot = 0; slot < kDirectorySlots; ++slot)
    used += ReadDoubleWord(laid_out, directory_at + 4 * slot) != kUnusedSlotValue;
  return used;
}

Bytes BuildIssueInSlots(const SlotEntries& entries, const std::map<int, std::string>& sources) {
  std::map<int, std::future<Bytes>> encoding;
  for (const auto& slot_entry : entries) {
    const Bytes& entry = slot_entry.second;  // a structured binding cannot be captured in C++20
    encoding[slot_entry.first] =
        std::async(std::launch::async, [&entry] { return EncodeOptimal(entry); });
  }
  std::vector<Bytes> streams(entries.empty() ? 0 : entries.rbegin()->first + 1);
  for (auto& [slot, stream] : encoding) streams[slot] = stream.get();
  for (const auto& [slot, entry] : entries) {
    if (streams[slot].size() <= kLoadRequestSize) continue;
    const auto source = sources.find(slot);
    throw IssueError((source == sources.end() ? "" : source->second + ": ") + "entry " +
                     std::to_string(slot) + " compresses to " + Grouped(streams[slot].size()) +
                     " bytes, more than the " + Grouped(kLoadRequestSize) +
                     " the program reads of an entry");
  }
  Bytes file = LayOutIssue(streams);
  if (file.size() > kLargestIssueFileSize) {
    throw IssueError("the issue would have " + Grouped(file.size()) + " bytes, more than the " +
                     Grouped(kLargestIssueFileSize) + " an issue file has at most");
  }
  return file;
}

Bytes BuildIssue(std::span<const Bytes> entries, std::span<const std::string> sources) {
  SlotEntries slots;
  std::map<int, std::string> names;
  for (size_t i = 0; i < entries.size(); ++i) slots[static_cast<int>(i)] = entries[i];
  for (size_t i = 0; i < sources.size(); ++i) names[static_cast<int>(i)] = sources[i];
  return BuildIssueInSlots(slots, names);
}

namespace {

// What the program refuses of an issue's own menus, checked as it checks them at start-up.
std::string MenusDamage(const ReadIssue& issue) {
  for (const uint16_t entry : kProgramEntries) {
    if (!issue.InSlot(entry)) return "entry " + std::to_string(entry) + ": not in the issue";
  }
  if (const ReadEntry* farewell = issue.InSlot(kFarewellTextSlot);
      farewell && farewell->damage.empty()) {
    const std::string fault = menutree::FarewellTextFault(farewell->expanded);
    if (!fault.empty()) return "farewell text: " + fault;
  }
  const ReadEntry* tree = issue.InSlot(kMenuTreeSlot);
  if (!tree || !tree->damage.empty()) return {};
  const std::string fault = menutree::MenuTreeFault(tree->expanded, [&](uint16_t slot) {
    const ReadEntry* named = slot < kEntrySlots ? issue.InSlot(slot) : nullptr;
    if (!named || !named->damage.empty()) return std::optional<uint32_t>{};
    return std::optional<uint32_t>{named->result.output_size};
  });
  return fault.empty() ? "" : "menu tree: " + fault;
}

}  // namespace

ReadIssue ReadIssueFile(std::span<const uint8_t> file) {
  ReadIssue issue;
  if (file.size() < kDirectoryPositionOffset + 2 ||
      ReadWord(file, kTestWordOffset) != kOverlayTestWord) {
    issue.fault = "test word 1995 not found at offset 28";
    return issue;
  }
  issue.directory_at = ReadWord(file, kDirectoryPositionOffset);
  if (file.size() < size_t{issue.directory_at} + kDirectorySize) {
    issue.fault =
        "directory at " + std::to_string(issue.directory_at) + " runs past the end of the file";
    return issue;
  }
  for (int slot = 0; slot < kDirectorySlots; ++slot) {
    const size_t at = issue.directory_at + 4 * slot;
    issue.directory.push_back(ReadDoubleWord(file, at));
  }
  Bytes output(kBufferSize);
  const auto size = static_cast<uint32_t>(file.size());  // no more than an issue file holds
  const auto read_entry = [&](int slot, SlotKind kind) {
    ReadEntry entry{slot, kind, issue.directory[slot], {}, {}, {}};
    const std::span<const uint8_t> read =
        file.subspan(std::min(entry.offset, size), EntryReadSize(entry.offset, size));
    CheckedEntry checked = CheckStream(entry.offset, size, read, output);
    if (checked.damage.empty() && EntryKindOf(kind)) {
      checked.damage = KindSizeFault(*EntryKindOf(kind), checked.result.output_size);
    }
    entry.result = checked.result;
    entry.damage = std::move(checked.damage);
    entry.expanded.assign(output.begin(), output.begin() + entry.result.output_size);
    return entry;
  };
  issue.own_tree = issue.directory[kMenuTreeSlot] != kUnusedSlotValue;
  if (!issue.own_tree) {
    for (int i = 0; i < kIssueEntryCount; ++i) {
      issue.entries.push_back(read_entry(i, SlotKindOf(KindOfEntry(static_cast<uint16_t>(i)))));
    }
    // A farewell text of its own needs no tree of its own.
    if (issue.directory[kFarewellTextSlot] != kUnusedSlotValue) {
      issue.entries.push_back(read_entry(kFarewellTextSlot, SlotKind::kFarewellText));
      issue.menus_damage = MenusDamage(issue);
    }
    return issue;
  }
  const Bytes tree = read_entry(kMenuTreeSlot, SlotKind::kMenuTree).expanded;
  for (const auto& [slot, kind] : OwnTreeSlots(issue.directory, tree)) {
    issue.entries.push_back(read_entry(slot, kind));
  }
  issue.menus_damage = MenusDamage(issue);
  return issue;
}

const ReadEntry* ReadIssue::InSlot(int slot) const {
  for (const ReadEntry& entry : entries) {
    if (entry.slot == slot) return &entry;
  }
  return nullptr;
}

std::vector<std::string> IssueDamage(const ReadIssue& issue) {
  if (!issue.fault.empty()) return {issue.fault};
  std::vector<std::string> damage;
  for (const ReadEntry& entry : issue.entries) {
    if (!entry.damage.empty()) {
      damage.push_back("entry " + std::to_string(entry.slot) + ": " + entry.damage);
    }
  }
  if (!issue.menus_damage.empty()) damage.push_back(issue.menus_damage);
  return damage;
}

ReadIssue ReadPlayableIssue(std::span<const uint8_t> file, const std::string& name) {
  ReadIssue issue = ReadIssueFile(file);
  const std::vector<std::string> damage = IssueDamage(issue);
  if (!damage.empty()) throw IssueError((name.empty() ? "" : name + ": ") + damage.front());
  return issue;
}

}  // namespace pelko::issue
