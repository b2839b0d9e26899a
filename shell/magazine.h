// The magazine's whole state: the records that its procedures share, owned by one context
// so that several magazines can run side by side.
#pragma once

#include <cstdint>
#include <span>

#include "display/font.h"
#include "display/palette.h"
#include "emu/pc.h"
#include "input/mouse.h"
#include "overlay/overlay.h"
#include "present/menu.h"
#include "present/reader.h"

namespace pelko {

inline constexpr uint32_t kBufferSize = 65536;
inline constexpr uint16_t kBufferParagraphs = 4096;

struct Magazine {
  explicit Magazine(emu::Pc& pc) : pc(pc) {}

  emu::Pc& pc;
  uint8_t simple_intro = 0;           // SimpleIntro
  std::span<uint8_t> picture_buffer;  // PictureBuffer, 65,536 bytes once taken
  std::span<uint8_t> load_buffer;     // LoadBuffer
  OverlayState overlay;
  PaletteState palette;
  DrawState draw;
  MouseState mouse;
  MenuState menu;
  ReaderState reader;
};

}  // namespace pelko
