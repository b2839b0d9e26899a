// Laying out and reading back the issue file.
#include "tools/issue/issue_file.h"

#include <algorithm>
#include <cstring>
#include <future>

#include "overlay/format/entry_check.h"
#include "overlay/format/entry_kinds.h"
#include "overlay/format/little_endian.h"
#include "overlay/format/overlay_layout.h"
#include "tools/issue/files.h"
#include "tools/issue/lz91_encoder.h"

namespace pelko::issue {
namespace {

// Writes an issue file as a small DOS program followed by a directory and the compressed entries,
// and reads such a file back. Building compresses the entries in parallel, checks their sizes and
// lays them out, filling each directory slot as its stream is placed. Reading finds the directory
// through two header words, then expands the entries one by one. An unreachable directory sets the
// fault of the whole issue, while a bad stream marks only its own entry; ReadPlayableIssue turns
// either into an exception.
constexpr size_t kHeaderSize = 32;  // 2 paragraphs: the standard fields and the two words
constexpr size_t kParagraph = 16;
constexpr size_t kPage = 512;
constexpr uint16_t kStackParagraphs = 16;
constexpr uint16_t kAllFreeMemory = 0xFFFF;

// push cs; pop ds; mov dx, message; mov ah, 09h; int 21h; mov ax, 4C01h; int 21h; message.
constexpr uint8_t kNoteProgram[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09,
                                    0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
// The closing $ ends the text for DOS function 09h and is not printed.
constexpr char kNote[] = "PELKO issue file: open it with pelko.\r\n$";

Bytes LoadImage() {
  Bytes image(std::begin(kNoteProgram), std::end(kNoteProgram));
  image.insert(image.end(), kNote, kNote + std::strlen(kNote));
  // Rounds up to whole paragraphs, because the stack segment behind the image is given in
  // paragraphs: 14 bytes of program and 40 of message make 54, padded to 64.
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
  // With a 64-byte image the size is 96: 96 bytes in the last page, 1 page. A size of exactly 512
  // would store 0 and 1, where 0 means a full page.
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

// Slot values are offsets from the start of the file. The directory's room is reserved first, so
// the first stream begins right behind it; empty streams and slots beyond the list get the unused
// value and take no space.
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

Bytes BuildIssue(std::span<const Bytes> entries, std::span<const std::string> sources) {
  std::vector<std::future<Bytes>> encoding;
  for (const Bytes& entry : entries) {
    // The tasks refer to the caller's entries without copying them. Futures from std::async wait
    // in their destructors, so even when get() throws, no task outlives this call. Collecting them
    // in order keeps stream i with entry i.
    encoding.push_back(std::async(std::launch::async, [&entry] { return EncodeOptimal(entry); }));
  }
  std::vector<Bytes> streams;
  for (auto& stream : encoding) streams.push_back(stream.get());
  for (size_t i = 0; i < streams.size(); ++i) {
    if (streams[i].size() <= kLoadRequestSize) continue;
    const std::string source = i < sources.size() ? sources[i] + ": " : "";
    throw IssueError(source + "entry " + std::to_string(i) + " compresses to " +
                     Grouped(streams[i].size()) + " bytes, more than the " +
                     Grouped(kLoadRequestSize) + " the program reads of an entry");
  }
  return LayOutIssue(streams);
}

ReadIssue ReadIssueFile(std::span<const uint8_t> file) {
  ReadIssue issue;
  // The size test comes first, so that neither header word is read past the end.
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
  for (int i = 0; i < kIssueEntryCount; ++i) {
    ReadEntry entry;
    entry.offset = issue.directory[i];
    // An offset beyond the file is pulled back to its end, since subspan must not start past it.
    const std::span<const uint8_t> read =
        file.subspan(std::min(entry.offset, size), EntryReadSize(entry.offset, size));
    CheckedEntry checked = CheckEntry(static_cast<uint16_t>(i), entry.offset, size, read, output);
    entry.result = checked.result;
    entry.damage = std::move(checked.damage);
    // The buffer is shared by all entries, so each result is copied out before the next one
    // overwrites it.
    entry.expanded.assign(output.begin(), output.begin() + entry.result.output_size);
    issue.entries.push_back(std::move(entry));
  }
  return issue;
}

std::vector<std::string> IssueDamage(const ReadIssue& issue) {
  if (!issue.fault.empty()) return {issue.fault};
  std::vector<std::string> damage;
  for (size_t i = 0; i < issue.entries.size(); ++i) {
    if (!issue.entries[i].damage.empty())
      damage.push_back("entry " + std::to_string(i) + ": " + issue.entries[i].damage);
  }
  return damage;
}

ReadIssue ReadPlayableIssue(std::span<const uint8_t> file, const std::string& name) {
  ReadIssue issue = ReadIssueFile(file);
  const std::vector<std::string> damage = IssueDamage(issue);
  // Only the first damage goes into the message, after the file's name if there is one.
  if (!damage.empty()) throw IssueError((name.empty() ? "" : name + ": ") + damage.front());
  return issue;
}

}  // namespace pelko::issue
