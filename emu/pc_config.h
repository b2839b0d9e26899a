// What the emulated PC is set up with when it is switched on: what its DOS reports and holds,
// whether a mouse driver is loaded, and the code page it has loaded for the console.
#pragma once

#include <cstdint>
#include <string>

#include "charset/code_pages.h"
#include "emu/host_file.h"

namespace pelko::emu {

struct DosVersion {
  uint8_t major = 6;
  uint8_t minor = 22;
};

struct PcConfig {
  DosVersion dos_version;
  uint32_t free_kb = 600;
  bool mouse_installed = true;
  std::string own_path;      // the program's path, as the environment block carries it
  std::string command_tail;  // the bytes after the program's name
  // The code page DOS has loaded: a DOS code page's number (charset::kDosCodePageNumbers) gives
  // the text screen that page's characters and the console's echo its table, as an issue that
  // chooses the page asks; by default the text screen keeps the VGA's own 437 and the echo
  // decodes through the issue's own page, which the magazine's readers had loaded.
  int code_page = charset::kIssuesOwnCodePage;
  // Where set, the file that the program's own path opens, in place of the disk's (the page's
  // issue as it arrives). It outlives the PC.
  HostFile* own_file = nullptr;
};

}  // namespace pelko::emu
