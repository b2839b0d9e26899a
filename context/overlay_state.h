// The open Overlay: its file, where the issue lies in it, and its directory of entries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "emu/dos.h"
#include "issue_format/overlay_layout.h"

namespace pelko {

struct OverlayState {
  std::optional<emu::FileHandle> file;
  uint32_t issue_start = 0;  // the issue's first byte in the file: 0 unless bound to a program
  uint32_t issue_size = 0;   // its bytes from there: the whole file unless bound
  std::array<uint32_t, kDirectorySlots> directory{};
};

}  // namespace pelko
