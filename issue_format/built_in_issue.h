// What every issue without a menu tree and farewell text of its own is served: the program's
// built-in tree of eight menus and its farewell screen.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "charset/issue_text.h"
#include "issue_format/menu_records.h"

namespace pelko {

// A farewell text's bytes: 01h moves the writing to column 0 of the next row, 00h ends it.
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

// A text of the program's own (its farewell text, its banner: bytes in the issue's own code
// page) in the code page that an issue chose for its texts, so that the letters stay: each its
// byte there, ő and ű (which only 852 has) as ö and ü elsewhere. ASCII and the control bytes
// stay as they are; for the issue's own page the text is unchanged.
std::vector<uint8_t> ProgramTextIn(std::span<const uint8_t> text, int code_page);

}  // namespace pelko

namespace pelko::menutree {

// The built-in tree's records in block order, each with its position, and the packed block.
const std::vector<MenuRecord>& BuiltInMenuRecords();
std::span<const uint8_t> BuiltInMenuTree();

}  // namespace pelko::menutree
