// Packing and reading an issue's words entry.
#include "issue_format/issue_words.h"

#include <algorithm>
#include <string_view>

#include "issue_format/issue_entries.h"

namespace pelko {
namespace {

constexpr std::string_view kSignature{"PELKO words\0", 12};
constexpr uint8_t kDollar = '$';

bool IsTagCharacter(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

std::optional<std::string_view> LanguageWithWords(std::string_view tag) {
  const std::string_view primary = tag.substr(0, tag.find('-'));
  for (const std::string_view language : kLanguagesWithWords) {
    if (primary.size() == language.size() &&
        std::equal(primary.begin(), primary.end(), language.begin(),
                   [](char a, char b) { return (a | 0x20) == b; })) {
      return language;
    }
  }
  return std::nullopt;
}

std::vector<uint8_t> PackIssueWords(const IssueWords& words) {
  std::vector<uint8_t> entry(kSignature.begin(), kSignature.end());
  entry.insert(entry.end(), words.language.begin(), words.language.end());
  entry.push_back(0);
  entry.insert(entry.end(), words.banner.begin(), words.banner.end());
  entry.push_back(0);
  return entry;
}

std::optional<IssueWords> ReadIssueWords(std::span<const uint8_t> entry) {
  if (entry.size() < kSignature.size() ||
      !std::equal(kSignature.begin(), kSignature.end(), entry.begin())) {
    return std::nullopt;
  }
  const auto tag_start = entry.begin() + kSignature.size();
  const auto tag_end = std::find(tag_start, entry.end(), 0);
  if (tag_end == entry.end() || tag_end == tag_start ||
      !std::all_of(tag_start, tag_end, IsTagCharacter)) {
    return std::nullopt;
  }
  const auto banner_end = std::find(tag_end + 1, entry.end(), 0);
  if (banner_end + 1 != entry.end() || std::find(tag_end + 1, banner_end, kDollar) != banner_end) {
    return std::nullopt;
  }
  return IssueWords{{tag_start, tag_end}, {tag_end + 1, banner_end}};
}

std::string IssueLanguage(std::span<const uint8_t> file) {
  const IssueEntries entries(file);
  const IssueEntries::Entry entry = entries.Expanded(kIssueWordsSlot);
  const std::optional<IssueWords> words =
      entry.damage.empty() ? ReadIssueWords(entry.bytes) : std::nullopt;
  return words ? words->language : kDefaultLanguage;
}

}  // namespace pelko
