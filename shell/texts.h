// The shell's own texts: the banner, the start-up messages and the farewell screen, as bytes of
// the issue's code page. DOS prints up to the '$'; the farewell text ends with its 00h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "charset/issue_text.h"
#include "issue_format/built_in_issue.h"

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

}  // namespace pelko
