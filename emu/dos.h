// MS-DOS as the program sees it: the console, the version, memory blocks, read-only files,
// the program segment prefix (command tail, environment) and termination.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "charset/code_pages.h"
#include "emu/console_out.h"
#include "emu/host_file.h"
#include "emu/pc_config.h"

namespace pelko::emu {

class Vga;

using FileHandle = uint16_t;

class Dos {
 public:
  // The console teletypes onto vga's text screen and echoes to console; the rest comes from
  // the PC's configuration.
  Dos(Vga& vga, ConsoleOut& console, const PcConfig& config);
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // 09h: prints up to the '$' onto the text screen at the cursor as a teletype (CR, LF,
  // BEL silent, scrolling at row 25, attribute 07h) and echoes it to the console stream
  // as UTF-8 through the configured code page (CR LF becomes LF).
  void PrintString(const uint8_t* text);

  // What the program writes straight into the text screen's memory, copied to the console
  // stream as the screen shows it: every byte its glyph through the configured code page
  // (control bytes and '$' too). The screen is not touched; EchoLineEnd ends a row.
  void EchoScreenText(std::span<const uint8_t> cells);
  void EchoLineEnd();

  DosVersion GetVersion() const;  // 30h

  // 4Ah on the program's own block (the program starts owning all free memory),
  // 48h and 49h. Blocks are 16-byte paragraphs; Allocate gives nothing on failure.
  bool ResizeProgramBlock(uint16_t paragraphs);
  std::optional<std::span<uint8_t>> Allocate(uint16_t paragraphs);
  void Free(std::span<uint8_t> block);

  // 3Dh (access code 0), 3Fh, 42h (method 0; SeekToEnd: method 2, distance 0), 3Eh. The
  // program's own path opens the file the configuration hands over, where it does.
  std::optional<FileHandle> Open(const std::string& path);    // path: UTF-8
  uint16_t Read(FileHandle handle, std::span<uint8_t> into);  // bytes read
  bool Seek(FileHandle handle, uint32_t position);
  // The file's size, whole: a host file can be larger than DOS's 32-bit positions reach.
  std::optional<uint64_t> SeekToEnd(FileHandle handle);
  void Close(FileHandle handle);

  // 4Ch and interrupt 20h: throw ProgramExit.
  [[noreturn]] void Terminate(uint8_t code);
  bool ended() const;  // by Terminate
  int exit_code() const;

  // The program segment prefix: the command tail (bytes after the name, as at 81h) and
  // the environment block: strings, an empty string, a 16-bit count of 1, the program's path.
  std::span<const uint8_t> CommandTail() const;
  std::span<const uint8_t> EnvironmentBlock() const;
  void FreeEnvironment();  // 49h on the environment block

 private:
  void Teletype(uint8_t byte);
  void ScrollUp();
  void Echo(uint8_t byte);

  Vga& vga_;
  ConsoleOut& console_;
  const charset::CodePage& console_page_;
  bool after_carriage_return_ = false;

  DosVersion version_;
  uint32_t free_bytes_;
  uint32_t program_bytes_;  // the program's own block; at start all free memory
  uint32_t allocated_bytes_ = 0;
  struct Block {
    std::unique_ptr<uint8_t[]> bytes;  // zero-filled when given out
    uint32_t size;
  };
  std::vector<Block> blocks_;

  struct OpenFile {
    std::unique_ptr<HostFile> disk;  // a file of the host's disk, or none
    HostFile* file = nullptr;        // that one, or the file the host handed over
    uint64_t position = 0;
  };
  std::string own_path_;
  HostFile* own_file_;
  std::map<FileHandle, OpenFile> files_;
  FileHandle next_handle_ = 5;  // 0-4 are the standard devices

  std::vector<uint8_t> command_tail_;
  std::vector<uint8_t> environment_;

  bool ended_ = false;
  int exit_code_ = 0;
};

}  // namespace pelko::emu
