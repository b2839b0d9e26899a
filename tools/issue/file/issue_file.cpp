// Laying out and reading back the issue file.
#include "tools/issue/file/issue_file.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <thread>

#include "issue_format/entry_check.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/issue_check.h"
#include "issue_format/little_endian.h"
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

namespace {

constexpr size_t kEncodingThreads = 4;

// Every entry's stream, in its slot. A few threads take the entries largest first. A thread for
// each entry (61 in the demo issue) spent 0.63 s of CPU for 0.12 s, as their memory was mapped
// and unmapped at once. With the encoder as it is now, the demo issue's build takes 0.28 s on
// one thread (0.27 s of CPU), 0.15 s on two (0.28 s), 0.09 s on four (0.30 s), 0.06 s on eight
// (0.34 s): past four, a thread saves little time for the CPU it costs.
std::vector<Bytes> EncodeEntries(const SlotEntries& entries) {
  std::vector<const SlotEntries::value_type*> largest_first;
  for (const auto& slot_entry : entries) largest_first.push_back(&slot_entry);
  std::stable_sort(largest_first.begin(), largest_first.end(),
                   [](auto* a, auto* b) { return a->second.size() > b->second.size(); });
  std::vector<Bytes> streams(entries.empty() ? 0 : entries.rbegin()->first + 1);
  std::atomic<size_t> next{0};
  const auto encode = [&] {
    for (size_t at; (at = next++) < largest_first.size();) {
      streams[largest_first[at]->first] = EncodeOptimal(largest_first[at]->second);
    }
  };
  const size_t thread_count =
      std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kEncodingThreads);
  std::vector<std::future<void>> threads;
  for (size_t t = 0; t < thread_count; ++t)
    threads.push_back(std::async(std::launch::async, encode));
  for (std::future<void>& thread : threads) thread.get();
  return streams;
}

}  // namespace

Bytes BuildIssueInSlots(const SlotEntries& entries, const std::map<int, std::string>& sources) {
  const std::vector<Bytes> streams = EncodeEntries(entries);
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

namespace {

// What a slot of an issue without its own tree holds: entries 0-60 by index, or the farewell text.
SlotKind KindByIndex(int slot) {
  if (slot == kFarewellTextSlot) return SlotKind::kFarewellText;
  return SlotKindOf(KindOfEntry(static_cast<uint16_t>(slot)));
}

// Slot 509 holds the issue's words when it reads as them (and no menu opens it).
bool TakeIssueWords(ReadEntry& entry, ReadIssue& issue) {
  const std::optional<IssueWords> words =
      entry.damage.empty() ? ReadIssueWords(entry.expanded) : std::nullopt;
  if (!words) return false;
  entry.kind = SlotKind::kIssueWords;
  issue.words = *words;
  return true;
}

// An issue without its own tree: the program reads slot 509 only for its banner, and quietly, so
// it is no entry of the check's; it is the issue's words when it reads as them.
void AddIssueWords(std::span<const uint8_t> file, ReadIssue& issue) {
  const uint32_t offset = issue.directory[kIssueWordsSlot];
  if (offset == kUnusedSlotValue) return;
  const auto size = static_cast<uint32_t>(file.size());
  Bytes output(kBufferSize);
  const CheckedEntry checked = CheckStream(
      offset, size, file.subspan(std::min(offset, size), EntryReadSize(offset, size)), output);
  ReadEntry words{kIssueWordsSlot,
                  SlotKind::kUnnamed,
                  offset,
                  checked.result,
                  Bytes(output.begin(), output.begin() + checked.result.output_size),
                  checked.damage};
  if (!TakeIssueWords(words, issue)) return;
  const auto after =
      std::find_if(issue.entries.begin(), issue.entries.end(),
                   [](const ReadEntry& entry) { return entry.slot > kIssueWordsSlot; });
  issue.entries.insert(after, std::move(words));
}

}  // namespace

ReadIssue ReadIssueFile(std::span<const uint8_t> file) {
  ReadIssue issue;
  const CheckedIssue checked =
      CheckIssue(file, [&issue](const EntryReading& entry, std::span<const uint8_t> expanded) {
        issue.entries.push_back({entry.slot,
                                 SlotKind::kUnnamed,
                                 entry.offset,
                                 entry.result,
                                 Bytes(expanded.begin(), expanded.end()),
                                 {}});
      });
  issue.damage = checked.findings;
  issue.directory_at = checked.directory_at;
  issue.directory = checked.directory;
  issue.own_tree = checked.own_tree;
  const std::map<int, SlotKind> own_slots =
      issue.own_tree ? OwnTreeSlots(issue.directory, checked.menu_tree) : std::map<int, SlotKind>{};
  for (size_t k = 0; k < issue.entries.size(); ++k) {
    ReadEntry& entry = issue.entries[k];
    entry.damage = checked.entries[k].damage;
    entry.kind = issue.own_tree ? own_slots.at(entry.slot) : KindByIndex(entry.slot);
    if (entry.slot == kIssueWordsSlot && entry.kind == SlotKind::kUnnamed) {
      TakeIssueWords(entry, issue);
    }
  }
  if (!issue.own_tree && !issue.directory.empty()) AddIssueWords(file, issue);
  return issue;
}

const ReadEntry* ReadIssue::InSlot(int slot) const {
  for (const ReadEntry& entry : entries) {
    if (entry.slot == slot) return &entry;
  }
  return nullptr;
}

ReadIssue ReadPlayableIssue(std::span<const uint8_t> file, const std::string& name) {
  ReadIssue issue = ReadIssueFile(file);
  if (!issue.damage.empty()) {
    throw IssueError((name.empty() ? "" : name + ": ") + issue.damage.front());
  }
  return issue;
}

}  // namespace pelko::issue
