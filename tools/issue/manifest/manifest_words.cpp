// Reading and writing the manifest's language, banner and code page.
#include "tools/issue/manifest/manifest_words.h"

#include <algorithm>

#include "charset/code_pages.h"
#include "tools/issue/sources/article_text.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

// Turns the manifest's language, banner and code_page keys into an IssueWords and back.
// ReadWordsKeys reads the code page before the banner, because ReadBanner keeps its rows as bytes
// of that page, and mistakes are thrown as IssueError with the key's line in front. WordsKeysText
// goes the other way and returns its text only after ReadWordsKeys has read equal words back from
// it. The two sides therefore have to change together, or words that were writable come back as
// nothing.
constexpr std::string_view kRowEnd = "\r\n";

std::string At(const std::string& where, const toml::node& node) {
  return where + ":" + std::to_string(node.source().begin.line) + ": ";
}

// A tag of BCP 47's form: subtags of letters and digits, 1-8 each, between hyphens, the first of
// letters.
bool IsLanguageTag(std::string_view tag) {
  size_t start = 0;
  for (bool first = true;; first = false) {
    // With no further hyphen, find gives npos and min turns it into the tag's end. After the
    // hyphen of "hu-" start equals the size, so the subtag is empty and the tag is refused.
    const size_t end = std::min(tag.find('-', start), tag.size());
    const std::string_view subtag = tag.substr(start, end - start);
    if (subtag.empty() || subtag.size() > 8) return false;
    for (const char c : subtag) {
      // Setting bit 0x20 folds capitals onto small letters and brings no other character into a to
      // z: "[" becomes "{", just past "z".
      const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
      if (!letter && (first || c < '0' || c > '9')) return false;
    }
    if (end == tag.size()) return true;
    start = end + 1;
  }
}

std::string ReadLanguage(const toml::node& node, const std::string& at) {
  const std::optional<std::string> tag = node.value_exact<std::string>();
  if (!tag || !IsLanguageTag(*tag)) {
    throw IssueError(at + "\"language\" must be a BCP 47 tag such as \"en\" or \"hu\"");
  }
  if (!LanguageWithWords(*tag)) {
    std::string known;
    for (const std::string_view language : kLanguagesWithWords) {
      known += (known.empty() ? "\"" : ", \"") + std::string(language) + "\"";
    }
    throw IssueError(at + "language \"" + *tag + "\" has no words for the edition and the page; " +
                     "the languages that have them are " + known);
  }
  return *tag;
}

// The banner's rows in the code page, each ended by CR LF.
std::string ReadBanner(const toml::node& node, const std::string& at, int code_page) {
  const std::optional<std::string> text = node.value_exact<std::string>();
  if (!text) throw IssueError(at + "\"banner\" must be a string");
  std::string banner;
  size_t rows = 0;
  for (size_t start = 0; start <= text->size();) {
    const size_t end = std::min(text->find('\n', start), text->size());
    // "a\n" gives one row, not two. An empty string still gives one blank row, since rows is 0 on
    // the first pass.
    if (end == text->size() && start == end && rows > 0) break;  // the last row's own line end
    const std::string row = TextInCodePage(std::string_view(*text).substr(start, end - start),
                                           at + "banner", code_page);
    ++rows;
    // Measured after conversion, when a character is one byte; in UTF-8 an accented letter would
    // count more than once.
    if (row.size() > kBannerColumns) {
      throw IssueError(at + "banner: row " + std::to_string(rows) + " longer than " +
                       std::to_string(kBannerColumns) + " characters");
    }
    if (row.find('$') != std::string::npos) {
      throw IssueError(at + "banner: \"$\" ends what DOS prints, and cannot stand in the banner");
    }
    banner += row + std::string(kRowEnd);
    start = end + 1;
  }
  if (rows > kBannerRows) {
    throw IssueError(at + "banner: more than " + std::to_string(kBannerRows) + " rows");
  }
  return banner;
}

}  // namespace

int ReadCodePageKey(const toml::table& manifest, const std::string& where) {
  const toml::node* node = manifest.get("code_page");
  if (!node) return charset::kIssuesOwnCodePage;
  const std::optional<int64_t> number = node->value_exact<int64_t>();
  // The range is tested before the cast so that a 64-bit number cannot wrap into a valid page:
  // 4294967733 would otherwise become 437.
  if (number && *number > 0 && *number < 1000 && charset::DosCodePage(static_cast<int>(*number))) {
    return static_cast<int>(*number);
  }
  throw IssueError(At(where, *node) +
                   "\"code_page\" must be 437 (US), 850 (Western European), 852 (Central "
                   "European) or 858 (850 with the euro sign); without it the texts are in the "
                   "issue's own code page");
}

std::optional<IssueWords> ReadWordsKeys(const toml::table& manifest, const std::string& where) {
  const toml::node* language = manifest.get("language");
  const toml::node* banner = manifest.get("banner");
  if (!language && !banner && !manifest.get("code_page")) return std::nullopt;
  IssueWords words;
  words.code_page = ReadCodePageKey(manifest, where);
  if (language) words.language = ReadLanguage(*language, At(where, *language));
  if (banner) words.banner = ReadBanner(*banner, At(where, *banner), words.code_page);
  return words;
}

std::optional<std::string> WordsKeysText(const IssueWords& words) {
  std::string rows;
  for (size_t start = 0; start < words.banner.size();) {
    const size_t end = words.banner.find(kRowEnd, start);
    // Reading ends every row with CR LF, so a banner whose last row lacks it could not be
    // reproduced by any key text.
    if (end == std::string::npos) return std::nullopt;
    rows += charset::DecodeToUtf8(words.banner.substr(start, end - start),
                                  charset::IssueTextPage(words.code_page)) +
            "\n";
    start = end + kRowEnd.size();
  }
  std::string text = "language = \"" + words.language + "\"\n";
  if (words.code_page != charset::kIssuesOwnCodePage) {
    text += "code_page = " + std::to_string(words.code_page) + "\n";
  }
  if (!words.banner.empty()) {
    std::string quoted;
    for (const char c : rows) {
      // Quotes are escaped so that three in a row cannot close the string early, and backslashes
      // so that TOML does not take them for escapes.
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    // TOML drops the line break right after the opening quotes, so the first row starts on its own
    // line without adding a blank one.
    text += "banner = \"\"\"\n" + quoted + "\"\"\"\n";
  }
  try {
    // The language was written above without any check, so this is also where a malformed tag or a
    // language without words is turned down. The location is empty because the message is
    // discarded.
    const std::optional<IssueWords> back = ReadWordsKeys(toml::parse(text), "");
    if (back != words) {
      return std::nullopt;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return text;
}

}  // namespace pelko::issue
