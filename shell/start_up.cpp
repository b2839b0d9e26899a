// The start-up steps: the command-line switch, the two buffers, the system checks, the
// keyboard and the capture of the text-mode palette.
#include <algorithm>
#include <array>

#include "context/magazine.h"
#include "context/program_exit.h"
#include "display/vga_operations.h"
#include "input/mouse.h"
#include "shell/run_steps.h"
#include "shell/texts.h"

namespace pelko {
namespace {

constexpr uint16_t kProgramParagraphs = 844;  // code, texts, palettes, font and directory
constexpr uint8_t kLowestDosMajor = 3;

constexpr uint16_t kKeyboardControllerCommand = 0x64;
constexpr uint8_t kKeyboardInterfaceOff = 0xAD;
constexpr uint8_t kKeyboardInterfaceOn = 0xAE;

// Light grey text is drawn with entry 7; white there makes the text flare up as the fade begins.
constexpr uint8_t kTextGreyEntry = 7;
constexpr std::array<uint8_t, 3> kWhite = {63, 63, 63};

std::span<uint8_t> TakeBuffer(Magazine& m) {
  const auto block = m.pc.dos().Allocate(kBufferParagraphs);
  if (!block) PrintAndExit(m, kNoMemoryMessage.data());
  return *block;
}

}  // namespace

void ReadCommandSwitch(Magazine& m) {
  // Only the two bytes right after the program's name count: "PELKO#1/A", never "PELKO#1 /A".
  const std::span<const uint8_t> tail = m.pc.dos().CommandTail();
  if (tail.size() >= 2 && tail[0] == '/' && (tail[1] == 'A' || tail[1] == 'a')) {
    m.simple_intro = 1;
  }
}

void TakeBuffers(Magazine& m) {
  if (!m.pc.dos().ResizeProgramBlock(kProgramParagraphs)) {
    PrintAndExit(m, kNoMemoryMessage.data());
  }
  m.picture_buffer = TakeBuffer(m);
  m.load_buffer = TakeBuffer(m);
}

void CheckSystem(Magazine& m) {
  if (m.pc.dos().GetVersion().major < kLowestDosMajor) PrintAndExit(m, kOldDosMessage.data());
  if (ResetMouse(m) != emu::kMouseDriverPresent) PrintAndExit(m, kNoMouseMessage.data());
}

void DisableKeyboard(Magazine& m) {
  m.pc.Out(kKeyboardControllerCommand, kKeyboardInterfaceOff);
}

void EnableKeyboard(Magazine& m) {
  m.pc.Out(kKeyboardControllerCommand, kKeyboardInterfaceOn);
}

void CaptureTextPalette(Magazine& m) {
  DacWrite(m, kTextGreyEntry, kWhite);
  std::array<uint8_t, 2 * kPaletteBytes> twice{};
  DacRead(m, 0, twice);
  std::copy_n(twice.begin(), kPaletteBytes, m.palette.target.begin());
  std::copy_n(twice.begin() + kPaletteBytes, kPaletteBytes, m.palette.current.begin());
}

}  // namespace pelko
