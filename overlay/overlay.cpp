// Opening the Overlay in the program's own file, reading its directory, checking its entries
// and loading an entry into the PictureBuffer.
#include "overlay/overlay.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "context/magazine.h"
#include "context/program_exit.h"
#include "issue_format/bound_trailer.h"
#include "issue_format/decompress.h"
#include "issue_format/entry_check.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/little_endian.h"
#include "issue_format/menu_tree_check.h"

namespace pelko {
namespace {

constexpr uint8_t kPathLinePrefix[] = "Overlay file : $";
constexpr uint8_t kLineEnd[] = "\r\n$";
constexpr uint8_t kCannotOpenMessage[] = "Overlay hiba #0. (exe file cannot open)\r\n$";
constexpr uint8_t kNoTestWordMessage[] = "Overlay hiba #1. (test word not found)\r\n$";
constexpr const char* kDamagedPrefix = "Overlay hiba #2. (";

[[noreturn]] void ReportDamage(Magazine& m, const std::string& what) {
  const std::string message = kDamagedPrefix + what + ")\r\n$";
  PrintAndExit(m, reinterpret_cast<const uint8_t*>(message.c_str()));
}

void PrintPathLine(Magazine& m, const std::string& path) {
  emu::Dos& dos = m.pc.dos();
  dos.PrintString(kPathLinePrefix);
  const std::string path_text = path + "$";
  dos.PrintString(reinterpret_cast<const uint8_t*>(path_text.c_str()));
  dos.PrintString(kLineEnd);
}

// A file of its own holds the issue from its first byte; a bound program's trailer, in its
// last bytes, says where the issue lies behind the program.
void LocateIssue(Magazine& m) {
  emu::Dos& dos = m.pc.dos();
  const uint64_t size = dos.SeekToEnd(*m.overlay.file).value_or(0);
  BoundTrailer last{};
  const size_t tail = static_cast<size_t>(std::min<uint64_t>(size, last.size()));
  // A file too large for a 32-bit position is refused, whatever its last bytes say.
  const bool read = size <= UINT32_MAX &&
                    dos.Seek(*m.overlay.file, static_cast<uint32_t>(size - tail)) &&
                    dos.Read(*m.overlay.file, std::span(last).first(tail)) == tail;
  const TrailerReading reading = FindIssue(std::span(last).first(read ? tail : 0), size);
  if (!reading.fault.empty()) ReportDamage(m, reading.fault);
  m.overlay.issue_start = reading.issue->start;
  m.overlay.issue_size = reading.issue->length;
}

void ReadDirectory(Magazine& m, std::span<const uint8_t> header) {
  emu::Dos& dos = m.pc.dos();
  std::array<uint8_t, kDirectorySize> bytes{};
  const uint16_t at = ReadWord(header, kDirectoryPositionOffset);
  const bool within = uint32_t{at} + kDirectorySize <= m.overlay.issue_size;
  if (!within || !dos.Seek(*m.overlay.file, m.overlay.issue_start + at) ||
      dos.Read(*m.overlay.file, bytes) != kDirectorySize) {
    ReportDamage(m, "directory shorter than 2048 bytes");
  }
  for (int slot = 0; slot < kDirectorySlots; ++slot) {
    m.overlay.directory[slot] = ReadDoubleWord(bytes, 4 * slot);
  }
}

// Reads the bytes the program takes for entry i's stream, no further than the issue's end;
// how many arrived.
uint16_t ReadStream(Magazine& m, EntryIndex i, std::span<uint8_t> into) {
  const uint32_t offset = m.overlay.directory[i];
  const uint32_t wanted = EntryReadSize(offset, m.overlay.issue_size);
  // Within the issue, so the sum stays below the file's size, which fits 32 bits.
  if (wanted == 0 || !m.pc.dos().Seek(*m.overlay.file, m.overlay.issue_start + offset)) return 0;
  return m.pc.dos().Read(*m.overlay.file, into.first(wanted));
}

// Scratch of its own for checking the entries, freed when the checks are done.
struct Scratch {
  std::vector<uint8_t> load = std::vector<uint8_t>(kLoadRequestSize);
  std::vector<uint8_t> output = std::vector<uint8_t>(kBufferSize);
};

// Entry i's stream checked alone, or with the kind the built-in tree gives its index; ends the
// program naming the entry when it is damaged. The expansion stays in the scratch.
uint32_t CheckedEntrySize(Magazine& m, EntryIndex i, Scratch& scratch, bool by_index) {
  const uint16_t read = ReadStream(m, i, scratch.load);
  const std::span<const uint8_t> stream = std::span(scratch.load).first(read);
  const uint32_t offset = m.overlay.directory[i], size = m.overlay.issue_size;
  const CheckedEntry entry = by_index ? CheckEntry(i, offset, size, stream, scratch.output)
                                      : CheckStream(offset, size, stream, scratch.output);
  if (!entry.damage.empty()) ReportDamage(m, "entry " + std::to_string(i) + ": " + entry.damage);
  return entry.result.output_size;
}

// Every entry that the built-in tree names expands to its kind.
void CheckEntries(Magazine& m, Scratch& scratch) {
  for (EntryIndex i = 0; i < kIssueEntryCount; ++i) CheckedEntrySize(m, i, scratch, true);
}

bool SlotUsed(const Magazine& m, int slot) {
  return m.overlay.directory[slot] != kUnusedSlotValue;
}

// An issue with a tree of its own: every entry it holds is sound, the program's own entries
// have their kinds, and the tree opens only what is there, as it needs it.
void CheckOwnTree(Magazine& m, Scratch& scratch) {
  std::vector<std::optional<uint32_t>> sizes(kEntrySlots);
  for (EntryIndex i = 0; i < kEntrySlots; ++i) {
    if (SlotUsed(m, i)) sizes[i] = CheckedEntrySize(m, i, scratch, false);
  }
  for (const EntryIndex i : kProgramEntries) {
    if (!sizes[i]) ReportDamage(m, "entry " + std::to_string(i) + ": not in the issue");
    const std::string fault = KindSizeFault(KindOfEntry(i), *sizes[i]);
    if (!fault.empty()) ReportDamage(m, "entry " + std::to_string(i) + ": " + fault);
  }
  const std::string fault = menutree::MenuTreeFault(m.menu.tree, [&](uint16_t entry) {
    return entry < sizes.size() ? sizes[entry] : std::nullopt;
  });
  if (!fault.empty()) ReportDamage(m, "menu tree: " + fault);
}

// The bytes of an entry, copied out of the scratch it was expanded into.
std::vector<uint8_t> ReadWholeEntry(Magazine& m, EntryIndex i, Scratch& scratch) {
  const uint32_t size = CheckedEntrySize(m, i, scratch, false);
  return {scratch.output.begin(), scratch.output.begin() + size};
}

// Takes the issue's own tree and farewell text where it carries them, checked, or the built-in
// ones; then checks every entry that the tree may open.
void ReadMenusAndEntries(Magazine& m) {
  Scratch scratch;
  if (SlotUsed(m, kFarewellTextSlot)) {
    m.menu.farewell_text = ReadWholeEntry(m, kFarewellTextSlot, scratch);
    const std::string fault = menutree::FarewellTextFault(m.menu.farewell_text);
    if (!fault.empty()) ReportDamage(m, "farewell text: " + fault);
  }
  if (!SlotUsed(m, kMenuTreeSlot)) return CheckEntries(m, scratch);
  m.menu.tree = ReadWholeEntry(m, kMenuTreeSlot, scratch);
  CheckOwnTree(m, scratch);
}

}  // namespace

std::string GetOwnPath(Magazine& m) {
  const std::span<const uint8_t> block = m.pc.dos().EnvironmentBlock();
  constexpr size_t kCountSize = 2;
  size_t at = 0;
  while (at + 1 < block.size() && !(block[at] == 0 && block[at + 1] == 0)) ++at;
  std::string path;
  for (at += 2 + kCountSize; at < block.size() && block[at] != 0; ++at) {
    path.push_back(static_cast<char>(block[at]));
  }
  return path;
}

void OpenOverlay(Magazine& m) {
  emu::Dos& dos = m.pc.dos();
  const std::string path = GetOwnPath(m);
  dos.FreeEnvironment();
  PrintPathLine(m, path);
  m.overlay.file = dos.Open(path);
  if (!m.overlay.file) PrintAndExit(m, kCannotOpenMessage);
  LocateIssue(m);
  dos.Seek(*m.overlay.file, m.overlay.issue_start);
  std::array<uint8_t, kHeaderBlockSize> header{};
  dos.Read(*m.overlay.file, header);
  if (ReadWord(header, kTestWordOffset) != kOverlayTestWord) PrintAndExit(m, kNoTestWordMessage);
  ReadDirectory(m, header);
  ReadMenusAndEntries(m);
}

void LoadEntry(Magazine& m, EntryIndex i) {
  if (i >= kDirectorySlots) return;
  const uint16_t read = ReadStream(m, i, m.load_buffer.first(kLoadRequestSize));
  Decompress(m.load_buffer.first(read), m.picture_buffer);
}

}  // namespace pelko
