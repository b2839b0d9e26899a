// An issue's own words in its manifest: the top-level keys language (a BCP 47 tag, "hu" when
// not given) and banner (the rows the program prints before its intro), and the keys written
// back from an issue's words entry.
#pragma once

#include <toml++/toml.h>

#include <optional>
#include <string>

#include "issue_format/issue_words.h"

namespace pelko::issue {

inline constexpr int kBannerRows = 23, kBannerColumns = 80;  // the text screen, less two rows

// The words, if the manifest says either key. Throws IssueError "where:line: ..." for a tag
// that is not one, a language without words, a banner of more than 23 rows of 80 characters
// or with a "$" (where DOS ends the text it prints).
std::optional<IssueWords> ReadWordsKeys(const toml::table& manifest, const std::string& where);

// The keys that read back into exactly these words, or nothing.
std::optional<std::string> WordsKeysText(const IssueWords& words);

}  // namespace pelko::issue
