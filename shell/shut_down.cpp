// The way back to DOS: text mode, the keyboard, the buffers and the file given back, and the
// farewell text written straight into the text screen.
#include <algorithm>
#include <span>

#include "context/magazine.h"
#include "display/vga_operations.h"
#include "emu/vga.h"
#include "present/describe.h"
#include "shell/run_steps.h"
#include "shell/texts.h"

namespace pelko {
namespace {

constexpr uint8_t kBrightWhiteOnBlack = 0x0F;
constexpr int kTextRowBytes = 2 * kTextColumns;

void ClearGraphicsScreen(Magazine& m) {
  for (int i = 0; i < kScreenBytes; ++i) WriteScreenByte(m, static_cast<uint16_t>(i), 0);
}

// The farewell's copy for the console, its rows as the screen shows them, a line end between.
// Through DOS's print it would stop at a '$', and its teletype, putting it on the screen first,
// would wrap a row of 80 characters, move down at an LF and scroll at the bottom, leaving what the
// farewell written into the cells after it does not cover.
void EchoFarewell(Magazine& m, std::span<const uint8_t> farewell) {
  const auto end = std::find(farewell.begin(), farewell.end(), kFarewellEnd);
  for (auto row = farewell.begin();; ++row) {
    const auto row_end = std::find(row, end, kFarewellNextRow);
    m.pc.dos().EchoScreenText({row, row_end});
    if (row_end == end) return;
    m.pc.dos().EchoLineEnd();
    row = row_end;
  }
}

}  // namespace

uint8_t WriteFarewellText(Magazine& m, const uint8_t* text) {
  uint8_t row = 0;
  int cell = 0;
  for (; *text != kFarewellEnd; ++text) {
    if (*text == kFarewellNextRow) {
      ++row;
      cell = row * kTextRowBytes;
      continue;
    }
    WriteTextByte(m, static_cast<uint16_t>(cell), *text);
    WriteTextByte(m, static_cast<uint16_t>(cell + 1), kBrightWhiteOnBlack);
    cell += 2;
  }
  return row;
}

void ShutDown(Magazine& m) {
  ClearGraphicsScreen(m);
  SetVideoMode(m, emu::kModeText80x25);
  EnableKeyboard(m);
  m.pc.dos().Free(m.picture_buffer);
  m.pc.dos().Free(m.load_buffer);
  m.pc.dos().Close(*m.overlay.file);
  const uint8_t row = WriteFarewellText(m, m.menu.farewell_text.data());
  EchoFarewell(m, m.menu.farewell_text);
  SetTextCursor(m, row, 0);
  DescribeFarewell(m, m.menu.farewell_text.data());
  m.pc.dos().Terminate(0);
}

}  // namespace pelko
