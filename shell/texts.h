// The shell's own texts: the banner, the start-up messages and the farewell screen, as bytes of
// the issue's code page. DOS prints up to the '$'; the farewell text ends with its 00h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "shell/issue_text.h"

namespace pelko {

inline constexpr auto kStartBanner = kIssueText<
    u8"\r\n"
    u8"\r\n"
    u8"****************************************************\r\n"
    u8"Mindent bele fiúk !\r\n"
    u8"Ha mégsem menne / lefagyna ez a stuff, akkor indítsd\r\n"
    u8"el úgy, hogy PELKO#1/A (így egybeírva!)\r\n"
    u8"Memóriamenedzserek SUX !!!!!!\r\n"
    u8"****************************************************\r\n"
    u8"\r\n$">;

inline constexpr auto kNoMemoryMessage = kIssueText<u8"Nincs elég memória a futtatáshoz.\r\n$">;
inline constexpr auto kOldDosMessage = kIssueText<u8"Legalább DOS 3.0 kell a futtatáshoz.\r\n$">;
inline constexpr auto kNoMouseMessage =
    kIssueText<u8"Egér (és persze egérdriver) kell a futtatáshoz.\r\n$">;

inline constexpr uint8_t kFarewellEnd = 0x00;
inline constexpr uint8_t kFarewellNextRow = 0x01;

// Rows 0 to 9 each end with 01h, which moves the writing to the next row; row 10 ends with 00h.
inline constexpr auto kFarewellText = kIssueText<
    u8"Thanx 4 reading this stuff ...\x01"
    u8"══════════════════════════════\x01"
    u8"Ha bármilyen problémád van, csak írj bátran !\x01"
    u8"Megprobálunk segíteni, bármiről is legyen szó, ha tudunk.\x01"
    u8"(ha küldesz megcímzett válaszboritékot bélyeggel)\x01"
    u8"Persze annak is örülünk, ha egy kis támogatásban részesítesz\x01"
    u8"minket, ami persze lehet szellemi jellegű is, pl : egy szép\x01"
    u8"képeslap bátorításul stb. Na persze a pénz sem lenne rossz :-)\x01"
    u8"A címeink az újságban találhatóak meg.\x01"
    u8"\x01">;  // row 9 is empty; row 10, empty too, ends with the end byte
static_assert(kFarewellText.size() == 440 + 1, "440 bytes of text and the end byte");

// The farewell text for the console: each 01h a line break (CR LF), the end byte a '$'.
inline constexpr auto kFarewellConsoleText = [] {
  constexpr int kRowBreaks = 10;
  std::array<uint8_t, kFarewellText.size() + kRowBreaks> text{};
  std::size_t out = 0;
  for (uint8_t byte : kFarewellText) {
    if (byte == kFarewellNextRow) {
      text[out++] = '\r';
      text[out++] = '\n';
    } else {
      text[out++] = byte == kFarewellEnd ? '$' : byte;
    }
  }
  return text;
}();

}  // namespace pelko
