// An issue's own words: the language its texts are written in, the banner the program prints
// before its intro in place of its own, and the code page of its texts. An issue that says any
// of them keeps them in slot 509 behind
// a signature; an issue whose own tree opens slot 509 keeps an entry of its own there instead,
// and an issue without the entry is Hungarian with the program's banner, as every issue was.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charset/code_pages.h"

namespace pelko {

class IssueEntries;

inline constexpr int kIssueWordsSlot = 509;
inline constexpr const char* kDefaultLanguage = "hu";

struct IssueWords {
  std::string language = kDefaultLanguage;  // a BCP 47 tag
  std::string banner;  // in the issue's code page, rows ended by CR LF; empty: the program's own
  int code_page = charset::kIssuesOwnCodePage;  // the page every text of the issue is in
  bool operator==(const IssueWords&) const = default;
};

// The languages that the edition and the page have words for, English and Hungarian, found by a
// tag's primary subtag ("en-GB" is English); nothing for another language.
inline constexpr std::array<std::string_view, 2> kLanguagesWithWords = {"en", "hu"};
std::optional<std::string_view> LanguageWithWords(std::string_view tag);

// "PELKO words" and a NUL, the language tag and a NUL, the banner and a NUL, and for a DOS code
// page its number in decimal digits and a NUL (an entry without it is in the issue's own page).
std::vector<uint8_t> PackIssueWords(const IssueWords& words);

// The words of an entry that is a words entry: its signature, a tag of letters, digits and
// hyphens, a banner with no NUL and no "$" (which ends a DOS string), a DOS code page's number or
// nothing, nothing behind.
std::optional<IssueWords> ReadIssueWords(std::span<const uint8_t> entry);

// The language of the issue in file (an issue file, or a program carrying one): its words
// entry's, read as the program reads the banner, else Hungarian, as every issue was; Hungarian
// too for a file that holds no issue, which the program then refuses with its own message.
std::string IssueLanguage(std::span<const uint8_t> file);

// The code page of the issue's texts in file, read the same way: its words entry's, else the
// issue's own, as every issue's was. A host loads it into the PC as a reader's DOS had it.
int IssueTextCodePage(std::span<const uint8_t> file);
int IssueTextCodePage(const IssueEntries& entries);  // of a file already read

// Up to into.size() bytes of a file from a position; how many were read.
using FileBytesReader = std::function<size_t(uint64_t position, std::span<uint8_t> into)>;

// The words of the issue in a file of file_size bytes (an issue file, or a program carrying
// one), read as the program reads them before it opens the Overlay: the file's last bytes for a
// bound program's trailer, the issue's header, its words slot and that one stream, nothing
// more. None where the file holds no issue or the slot holds no sound words entry.
std::optional<IssueWords> ReadWordsOfFile(uint64_t file_size, const FileBytesReader& read);

}  // namespace pelko
