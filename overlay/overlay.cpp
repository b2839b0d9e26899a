// Opening the Overlay in the program's own file, reading its directory, checking its entries
// and loading an entry into the PictureBuffer.
#include "overlay/overlay.h"

#include <string>
#include <vector>

#include "context/magazine.h"
#include "context/program_exit.h"
#include "overlay/format/bound_trailer.h"
#include "overlay/format/decompress.h"
#include "overlay/format/entry_kinds.h"
#include "overlay/format/little_endian.h"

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
// last bytes, says where the issue starts behind the program.
uint32_t FindIssueStart(Magazine& m) {
  emu::Dos& dos = m.pc.dos();
  const std::optional<uint32_t> size = dos.SeekToEnd(*m.overlay.file);
  BoundTrailer trailer{};
  if (!size || *size < trailer.size()) return 0;
  dos.Seek(*m.overlay.file, *size - trailer.size());
  if (dos.Read(*m.overlay.file, trailer) != trailer.size()) return 0;
  const TrailerReading reading = ReadBoundTrailer(trailer, *size);
  if (!reading.fault.empty()) ReportDamage(m, reading.fault);
  return reading.issue ? reading.issue->start : 0;
}

uint32_t EntryPosition(const Magazine& m, EntryIndex i) {
  return m.overlay.issue_start + m.overlay.directory[i];
}

void ReadDirectory(Magazine& m, std::span<const uint8_t> header) {
  emu::Dos& dos = m.pc.dos();
  std::array<uint8_t, kDirectorySize> bytes{};
  const uint32_t position = m.overlay.issue_start + ReadWord(header, kDirectoryPositionOffset);
  const bool moved = dos.Seek(*m.overlay.file, position);
  if (!moved || dos.Read(*m.overlay.file, bytes) != kDirectorySize) {
    ReportDamage(m, "directory shorter than 2048 bytes");
  }
  for (int slot = 0; slot < kDirectorySlots; ++slot) {
    m.overlay.directory[slot] = ReadDoubleWord(bytes, 4 * slot);
  }
}

std::string SizeFault(EntryKind kind, uint32_t size) {
  const std::string expanded = "expands to " + std::to_string(size) + " bytes, ";
  switch (kind) {
    case EntryKind::kPicture:
      return expanded + "a picture has " + std::to_string(kPictureEntrySize);
    case EntryKind::kButtonBar:
      return expanded + "the button bar has " + std::to_string(kButtonBarEntrySize);
    case EntryKind::kFont:
      return expanded + "the font has " + std::to_string(kFontEntrySize);
    case EntryKind::kArticle:
      break;
  }
  return expanded + "an article has at most " + std::to_string(kLargestArticleSize);
}

// What is wrong with one entry, or nothing. Scratch holds the compressed and the expanded bytes.
std::string EntryFault(Magazine& m, EntryIndex i, std::span<uint8_t> load,
                       std::span<uint8_t> output) {
  emu::Dos& dos = m.pc.dos();
  if (!dos.Seek(*m.overlay.file, EntryPosition(m, i))) return "its offset cannot be reached";
  const uint16_t read = dos.Read(*m.overlay.file, load);
  const DecompressResult result = Decompress(load.first(read), output);
  switch (result.status) {
    case DecompressStatus::kOk:
      break;
    case DecompressStatus::kSourceOverrun:
      return read < load.size() ? "stream runs past the end of the file"
                                : "stream runs past 65,000 bytes";
    case DecompressStatus::kOutputOverflow:
      return "expands past 65,536 bytes";
    case DecompressStatus::kReferenceBeforeStart:
      return "refers back before the start of its output";
  }
  const EntryKind kind = KindOfEntry(i);
  if (!SizeFitsKind(kind, result.output_size)) return SizeFault(kind, result.output_size);
  return {};
}

// Expands every entry that the program names into scratch of its own, freed on return.
void CheckEntries(Magazine& m) {
  std::vector<uint8_t> load(kLoadRequestSize), output(kBufferSize);
  for (EntryIndex i = 0; i < kIssueEntryCount; ++i) {
    const std::string fault = EntryFault(m, i, load, output);
    if (!fault.empty()) ReportDamage(m, "entry " + std::to_string(i) + ": " + fault);
  }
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
  m.overlay.issue_start = FindIssueStart(m);
  dos.Seek(*m.overlay.file, m.overlay.issue_start);
  std::array<uint8_t, kHeaderBlockSize> header{};
  dos.Read(*m.overlay.file, header);
  if (ReadWord(header, kTestWordOffset) != kOverlayTestWord) PrintAndExit(m, kNoTestWordMessage);
  ReadDirectory(m, header);
  CheckEntries(m);
}

void LoadEntry(Magazine& m, EntryIndex i) {
  if (i >= kDirectorySlots) return;
  emu::Dos& dos = m.pc.dos();
  dos.Seek(*m.overlay.file, EntryPosition(m, i));
  const uint16_t read = dos.Read(*m.overlay.file, m.load_buffer.first(kLoadRequestSize));
  Decompress(m.load_buffer.first(read), m.picture_buffer);
}

}  // namespace pelko
