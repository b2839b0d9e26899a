// The open Overlay: its file and its directory of entries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "emu/dos.h"
#include "overlay/format/overlay_layout.h"

namespace pelko {

struct OverlayState {
  std::optional<emu::FileHandle> file;
  std::array<uint32_t, kDirectorySlots> directory{};
};

}  // namespace pelko
