// Opening the Overlay in the program's own file, checking the issue and taking its directory,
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
#include "issue_format/issue_check.h"
#include "issue_format/overlay_layout.h"

namespace pelko {
namespace {

constexpr uint8_t kPathLinePrefix[] = "Overlay file : $";
constexpr uint8_t kLineEnd[] = "\r\n$";
// The messages that end the run: the file cannot be opened, it has no test word, it is damaged.
enum OverlayFault { kCannotOpen = 0, kNoTestWord = 1, kDamaged = 2 };

[[noreturn]] void ReportFault(Magazine& m, OverlayFault number, const std::string& what) {
  const std::string message = "Overlay hiba #" + std::to_string(number) + ". (" + what + ")\r\n$";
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
  if (!reading.fault.empty()) ReportFault(m, kDamaged, reading.fault);
  m.overlay.issue_start = reading.issue->start;
  m.overlay.issue_size = reading.issue->length;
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

// Checks the whole issue as every tool checks it, ending the program with the first finding;
// takes its directory, and its own tree and farewell text where it carries them.
void CheckAndReadIssue(Magazine& m) {
  emu::Dos& dos = m.pc.dos();
  CheckedIssue issue =
      CheckIssue(m.overlay.issue_size, [&m, &dos](uint32_t offset, std::span<uint8_t> into) {
        if (!dos.Seek(*m.overlay.file, m.overlay.issue_start + offset)) return size_t{0};
        return size_t{dos.Read(*m.overlay.file, into)};
      });
  if (!issue.findings.empty()) {
    ReportFault(m, issue.test_word ? kDamaged : kNoTestWord, issue.findings.front());
  }
  std::copy(issue.directory.begin(), issue.directory.end(), m.overlay.directory.begin());
  if (issue.directory[kFarewellTextSlot] != kUnusedSlotValue) {
    m.menu.farewell_text = std::move(issue.farewell_text);
  }
  if (issue.own_tree) m.menu.tree = std::move(issue.menu_tree);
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
  if (!m.overlay.file) ReportFault(m, kCannotOpen, "exe file cannot open");
  LocateIssue(m);
  CheckAndReadIssue(m);
}

void LoadEntry(Magazine& m, EntryIndex i) {
  if (i >= kDirectorySlots) return;
  const uint16_t read = ReadStream(m, i, m.load_buffer.first(kLoadRequestSize));
  Decompress(m.load_buffer.first(read), m.picture_buffer);
}

}  // namespace pelko
