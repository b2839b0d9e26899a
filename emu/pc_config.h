// What the emulated PC is set up with when it is switched on: what its DOS reports and holds,
// whether a mouse driver is loaded, and how the host reads the console's bytes.
#pragma once

#include <cstdint>
#include <string>

#include "charset/code_pages.h"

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
  // The table the console's echo decodes through: by default the issue's, which the
  // magazine's readers had loaded.
  const charset::CodePage* console_code_page = &charset::IssueCodePage();
};

}  // namespace pelko::emu
