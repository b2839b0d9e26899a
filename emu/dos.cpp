// MS-DOS for the program: the console as a teletype on the text screen echoed to the
// host as UTF-8, the version, memory blocks, read-only files, the PSP and termination.
#include "emu/dos.h"

#include <algorithm>

#include "emu/disk_file.h"
#include "emu/host.h"
#include "emu/vga.h"

namespace pelko::emu {
namespace {

constexpr uint8_t kStringEnd = '$';
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kBell = 0x07;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kBlank = 0x20;
constexpr uint8_t kDelete = 0x7F;
constexpr uint8_t kLightGreyOnBlack = 0x07;
constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr uint32_t kParagraph = 16;

// A cell is two bytes, the character and then its attribute, so a row takes 160 bytes: row 1,
// column 2 lies at offset 164.
uint32_t CellAddress(int row, int column) {
  return kTextWindow + static_cast<uint32_t>(row * kColumns + column) * 2;
}

std::vector<uint8_t> BuildEnvironment(const std::string& own_path) {
  static constexpr char kStrings[] = "COMSPEC=C:\\COMMAND.COM\0PATH=C:\\\0";
  // sizeof counts the literal's implicit NUL as well, which follows the NUL closing PATH and so
  // forms the empty string that ends the list.
  std::vector<uint8_t> block(kStrings, kStrings + sizeof kStrings);  // the final NUL ends them
  block.push_back(1);  // one string follows: the program's path
  block.push_back(0);
  block.insert(block.end(), own_path.begin(), own_path.end());
  block.push_back(0);
  return block;
}

}  // namespace

// Members are initialised in the order of their declaration, so free_bytes_ has to stay declared
// before program_bytes_, which copies it.
Dos::Dos(Vga& vga, ConsoleOut& console, const PcConfig& config)
    : vga_(vga),
      console_(console),
      console_page_(charset::IssueTextPage(config.code_page)),
      version_(config.dos_version),
      free_bytes_(config.free_kb * 1024),
      program_bytes_(free_bytes_),
      own_path_(config.own_path),
      own_file_(config.own_file),
      command_tail_(config.command_tail.begin(), config.command_tail.end()),
      environment_(BuildEnvironment(config.own_path)) {}

// The text has no length, so it must contain a '$'. Screen and echo get each byte in step, and the
// console is flushed once, after the whole string.
void Dos::PrintString(const uint8_t* text) {
  for (; *text != kStringEnd; ++text) {
    Teletype(*text);
    Echo(*text);
  }
  console_.Flush();
}

void Dos::Teletype(uint8_t byte) {
  // Only the text screen takes the teletype; in a graphics mode the console echo is all.
  if (vga_.mode() != kModeText80x25) return;
  int row = vga_.cursor_row();
  int column = vga_.cursor_column();
  switch (byte) {
    case kBell:
      return;
    case kCarriageReturn:
      column = 0;
      break;
    case kLineFeed:
      ++row;
      break;
    case kBackspace:
      column = std::max(column - 1, 0);
      break;
    default:
      vga_.WriteMemory(CellAddress(row, column), byte);
      vga_.WriteMemory(CellAddress(row, column) + 1, kLightGreyOnBlack);
      // The wrap comes with the character that fills column 79, not with the next one, so writing
      // the bottom right cell scrolls the screen at once.
      if (++column == kColumns) {
        column = 0;
        ++row;
      }
  }
  // One byte moves the cursor down by at most one row, so from a row within the screen it can
  // reach kRows but not pass it.
  if (row == kRows) {
    ScrollUp();
    row = kRows - 1;
  }
  vga_.SetCursorPosition(static_cast<uint8_t>(row), static_cast<uint8_t>(column));
}

// Rows are copied from the top down, so each is read before the next step overwrites it. The
// reverse order would spread the bottom row over the whole screen.
void Dos::ScrollUp() {
  for (int row = 1; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      for (uint32_t half = 0; half < 2; ++half) {
        const uint8_t value = vga_.ReadMemory(CellAddress(row, column) + half);
        vga_.WriteMemory(CellAddress(row - 1, column) + half, value);
      }
    }
  }
  for (int column = 0; column < kColumns; ++column) {
    vga_.WriteMemory(CellAddress(kRows - 1, column), kBlank);
    vga_.WriteMemory(CellAddress(kRows - 1, column) + 1, kLightGreyOnBlack);
  }
}

void Dos::Echo(uint8_t byte) {
  // CR LF is one line end; a CR or an LF alone is one too.
  const bool follows_carriage_return = after_carriage_return_;
  // Updated ahead of every return, so a CR swallows just one LF: CR LF LF gives two line ends, the
  // first from the CR and the second from the last LF.
  after_carriage_return_ = byte == kCarriageReturn;
  if (byte == kLineFeed && follows_carriage_return) return;
  if (byte == kCarriageReturn || byte == kLineFeed) {
    console_.Write("\n");
    return;
  }
  // A NUL still takes up a cell on the text screen, but adds nothing to the echo.
  if (byte == kBell || byte == 0) return;
  std::string utf8;
  charset::AppendUtf8(utf8, console_page_[byte]);
  console_.Write(utf8);
}

// Takes character bytes alone, without the attributes between them in screen memory, since each
// byte becomes a glyph.
void Dos::EchoScreenText(std::span<const uint8_t> cells) {
  std::string utf8;
  for (const uint8_t byte : cells) {
    // The text screen draws a control byte as code page 437's graphic character, whatever the
    // console's page makes of it (the issue's page gives some to the framed mark's thirds).
    const bool control = byte < kBlank || byte == kDelete;
    charset::AppendUtf8(utf8, control ? charset::CodePage437()[byte] : console_page_[byte]);
  }
  console_.Write(utf8);
  console_.Flush();
  // The row's text now stands between an earlier CR and what comes next, so an LF printed after it
  // must count as a line end of its own.
  after_carriage_return_ = false;
}

void Dos::EchoLineEnd() {
  console_.Write("\n");
  console_.Flush();
  after_carriage_return_ = false;
}

DosVersion Dos::GetVersion() const {
  return version_;
}

// Grows or shrinks the block as long as it fits beside the allocated ones; on failure the old size
// stays. The largest request, 65535 paragraphs, is 1048560 bytes and fits 32 bits.
bool Dos::ResizeProgramBlock(uint16_t paragraphs) {
  const uint32_t bytes = paragraphs * kParagraph;
  if (bytes + allocated_bytes_ > free_bytes_) return false;
  program_bytes_ = bytes;
  return true;
}

// Since the program starts with all the memory, a request above zero fails until
// ResizeProgramBlock has shrunk its block. With 512 KB free and the program cut to 16384
// paragraphs (256 KB), another 16384 just fit and one more paragraph does not.
std::optional<std::span<uint8_t>> Dos::Allocate(uint16_t paragraphs) {
  const uint32_t bytes = paragraphs * kParagraph;
  if (program_bytes_ + allocated_bytes_ + bytes > free_bytes_) return std::nullopt;
  // The bytes have their own heap storage, so spans given out earlier stay valid when blocks_
  // grows or loses another entry.
  blocks_.push_back({std::make_unique<uint8_t[]>(bytes), bytes});
  allocated_bytes_ += bytes;
  return std::span<uint8_t>(blocks_.back().bytes.get(), bytes);
}

// A block is known by its start address alone, so the span must begin where Allocate's did; its
// length is ignored, and an unknown start changes nothing.
void Dos::Free(std::span<uint8_t> block) {
  const auto found = std::find_if(blocks_.begin(), blocks_.end(),
                                  [&](const Block& b) { return b.bytes.get() == block.data(); });
  if (found == blocks_.end()) return;
  allocated_bytes_ -= found->size;
  blocks_.erase(found);
}

std::optional<FileHandle> Dos::Open(const std::string& path) {
  OpenFile open;
  // The path must match byte for byte. Without a handed-over file, the program's own path is
  // opened from the disk like any other.
  if (own_file_ != nullptr && path == own_path_) {
    open.file = own_file_;
  } else {
    open.disk = DiskFile::Open(path);
    open.file = open.disk.get();
  }
  if (open.file == nullptr) return std::nullopt;
  const FileHandle handle = next_handle_++;
  // Moving the entry leaves the disk file where it is on the heap, so the plain pointer beside its
  // owner stays valid.
  files_.emplace(handle, std::move(open));
  return handle;
}

// DOS reads on from the position, which a read past the end leaves there.
uint16_t Dos::Read(FileHandle handle, std::span<uint8_t> into) {
  const auto found = files_.find(handle);
  if (found == files_.end()) return 0;
  OpenFile& open = found->second;
  // The position belongs to the handle and is passed with each read, so two handles on the
  // program's own file do not disturb each other. An unknown handle reads 0 bytes, just as the end
  // of the file does.
  const size_t read = open.file->ReadAt(open.position, into);
  open.position += read;
  return static_cast<uint16_t>(read);
}

// The position is not checked against the size: a place past the end is accepted, and a DiskFile
// then reads 0 bytes there.
bool Dos::Seek(FileHandle handle, uint32_t position) {
  const auto found = files_.find(handle);
  if (found == files_.end()) return false;
  found->second.position = position;
  return true;
}

std::optional<uint64_t> Dos::SeekToEnd(FileHandle handle) {
  const auto found = files_.find(handle);
  if (found == files_.end()) return std::nullopt;
  found->second.position = found->second.file->Size();
  return found->second.position;
}

void Dos::Close(FileHandle handle) {
  // Erasing the entry closes a disk file, which it owns; the handed-over file is only pointed to
  // and can be opened again.
  files_.erase(handle);
}

void Dos::Terminate(uint8_t code) {
  // The state is stored before the throw, so whoever catches ProgramExit already finds ended()
  // true and the exit code set.
  ended_ = true;
  exit_code_ = code;
  throw ProgramExit{code};
}

bool Dos::ended() const {
  return ended_;
}
int Dos::exit_code() const {
  return exit_code_;
}

std::span<const uint8_t> Dos::CommandTail() const {
  return command_tail_;
}
std::span<const uint8_t> Dos::EnvironmentBlock() const {
  return environment_;
}
void Dos::FreeEnvironment() {
  // EnvironmentBlock gives an empty span from here on, and spans taken earlier must no longer be
  // used.
  environment_.clear();
}

}  // namespace pelko::emu
