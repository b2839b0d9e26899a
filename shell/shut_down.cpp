// The way back to DOS: text mode, the keyboard, the buffers and the file given back, and the
// farewell text written straight into the text screen.
#include <span>
#include <vector>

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

// The farewell text for the console: each 01h a line break (CR LF), the end byte a '$'.
std::vector<uint8_t> FarewellConsoleText(std::span<const uint8_t> farewell) {
  std::vector<uint8_t> text;
  for (const uint8_t byte : farewell) {
    if (byte == kFarewellEnd) break;
    if (byte == kFarewellNextRow) {
      text.push_back('\r');
      text.push_back('\n');
    } else {
      text.push_back(byte);
    }
  }
  text.push_back('$');
  return text;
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
  // Printed first for the console's sake: DOS puts it into the very cells that the farewell
  // then fills in bright white, so the screen ends up as if only the farewell were written.
  m.pc.dos().PrintString(FarewellConsoleText(m.menu.farewell_text).data());
  const uint8_t row = WriteFarewellText(m, m.menu.farewell_text.data());
  SetTextCursor(m, row, 0);
  DescribeFarewell(m, m.menu.farewell_text.data());
  m.pc.dos().Terminate(0);
}

}  // namespace pelko
