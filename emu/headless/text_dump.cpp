// The text screen decoded through the code page of its character set, for the `text` command.
#include "emu/headless/text_dump.h"

#include "charset/code_pages.h"

namespace pelko::emu {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

}  // namespace

std::string TextScreenDump(const Vga& vga) {
  const charset::CodePage& page = *charset::DosCodePage(vga.character_set());
  std::string dump;
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    for (int column = 0; column < kColumns; ++column) {
      // Word addressing and odd/even: the cell's character is at the even byte of plane 0.
      const uint32_t cell = vga.LatchedDisplayStart() + row * kColumns + column;
      const uint8_t character = vga.PlaneByte(0, static_cast<uint16_t>(cell * 2));
      charset::AppendUtf8(line, character == 0 ? U' ' : page[character]);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    dump += line;
    dump += '\n';
  }
  return dump;
}

}  // namespace pelko::emu
