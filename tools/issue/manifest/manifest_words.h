// An issue's own words in its manifest: the top-level keys language (a BCP 47 tag, "hu" when
// not given), banner (the rows the program prints before its intro) and code_page (the DOS code
// page of every text, the issue's own when not given), and the keys written back from an
// issue's words entry.
#pragma once

#include <toml++/toml.h>

#include <optional>
#include <string>

#include "issue_format/issue_words.h"

namespace pelko::issue {

inline constexpr int kBannerRows = 23, kBannerColumns = 80;  // the text screen, less two rows

// The code page the manifest's code_page names, charset::kIssuesOwnCodePage without the key.
// Throws IssueError "where:line: ..." for a value that is not one of the DOS code pages.
int ReadCodePageKey(const toml::table& manifest, const std::string& where);

// The words, if the manifest says any of the three keys. Throws IssueError "where:line: ..." for
// a tag that is not one, a language without words, a code page as ReadCodePageKey does, a banner
// of more than 23 rows of 80 characters or with a "$" (where DOS ends the text it prints).
std::optional<IssueWords> ReadWordsKeys(const toml::table& manifest, const std::string& where);

// The keys that read back into exactly these words, or nothing.
std::optional<std::string> WordsKeysText(const IssueWords& words);

}  // namespace pelko::issue
