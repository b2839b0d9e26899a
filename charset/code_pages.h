// Byte-to-character tables: the PC's own character set (code page 437) and the
// issue's code page, which departs from it where the issue's font does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelko::charset {

using CodePage = std::array<char32_t, 256>;

// Code page 437 with the graphic characters for 01h-1Fh and 7Fh; 00h maps to U+0000.
const CodePage& CodePage437();

// The issue's code page: 437 with the Hungarian letters, the framed-mark thirds
// (mapped to private-use characters U+E001-U+E003) and the copyright sign.
const CodePage& IssueCodePage();

// The DOS code pages an issue may choose instead of its own: 437, 850 (Western European), 852
// (Central European) and 858 (850 with the euro sign for the dotless i at D5h). Each keeps 437's
// graphic characters for 01h-1Fh and 7Fh. Nothing for another number.
inline constexpr std::array<int, 4> kDosCodePageNumbers = {437, 850, 852, 858};
const CodePage* DosCodePage(int number);

// The code page of an issue's texts, by the number its manifest gives: kIssuesOwnCodePage for
// the issue's own page (every issue's before it could choose), else a DOS code page's number.
inline constexpr int kIssuesOwnCodePage = 0;
const CodePage& IssueTextPage(int number);  // the issue's own for a number that names no DOS page
// "the issue's code page" or "code page 852", as messages name it.
std::string CodePageName(int number);

// The private-use characters that stand for the left, middle and right third of the framed mark.
inline constexpr char32_t kFramedMarkLeft = 0xE001;
inline constexpr char32_t kFramedMarkMiddle = 0xE002;
inline constexpr char32_t kFramedMarkRight = 0xE003;

// Appends the UTF-8 form of one character.
void AppendUtf8(std::string& out, char32_t c);

// Decodes bytes through a code page into UTF-8.
std::string DecodeToUtf8(std::string_view bytes, const CodePage& page);

// The byte that stands for c in the page (the lowest, where several do), if any.
std::optional<uint8_t> EncodeChar(char32_t c, const CodePage& page);

}  // namespace pelko::charset
