// The magazine's whole state: the records that its procedures share, owned by one context
// so that several magazines can run side by side.
#pragma once

#include <cstdint>
#include <span>

#include "charset/code_pages.h"
#include "context/draw_state.h"
#include "context/menu_state.h"
#include "context/mouse_state.h"
#include "context/overlay_state.h"
#include "context/palette_state.h"
#include "context/reader_state.h"
#include "emu/pc.h"
#include "issue_format/entry_kinds.h"

namespace pelko {

// The PictureBuffer and the LoadBuffer each hold a whole entry, in DOS paragraphs of 16 bytes.
inline constexpr uint16_t kBufferParagraphs = kBufferSize / 16;

struct Magazine {
  explicit Magazine(emu::Pc& pc) : pc(pc) {}

  emu::Pc& pc;
  uint8_t simple_intro = 0;  // SimpleIntro
  // The code page of the issue's texts, from its words entry, for the words that describe them.
  int text_code_page = charset::kIssuesOwnCodePage;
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
