// Packing and reading an issue's words entry.
#include "issue_format/issue_words.h"

#include <algorithm>
#include <string_view>

#include "issue_format/bound_trailer.h"
#include "issue_format/entry_check.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/issue_entries.h"
#include "issue_format/little_endian.h"
#include "issue_format/overlay_layout.h"

namespace pelko {
namespace {

// The length is given because the NUL belongs to the signature: 11 characters and the NUL. Built
// from the literal alone, the view would stop before it.
constexpr std::string_view kSignature{"PELKO words\0", 12};
constexpr uint8_t kDollar = '$';

bool IsTagCharacter(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// A DOS code page's number in digits and its NUL, the entry's last bytes.
std::optional<int> CodePageNumber(std::span<const uint8_t> field) {
  // One to four digits and the NUL.
  if (field.size() < 2 || field.size() > 5 || field.back() != 0) return std::nullopt;
  int number = 0;
  for (const uint8_t digit : field.first(field.size() - 1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  // Comparing lengths refuses leading zeros: "0852" reads as 852, whose three digits are not the
  // four in the field. So a page has one spelling only, the one PackIssueWords writes.
  if (!charset::DosCodePage(number) || std::to_string(number).size() != field.size() - 1) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

// The result views the constant in kLanguagesWithWords, not the tag, so it may outlive the tag. A
// tag without a hyphen is its own primary subtag, as substr then takes it whole.
std::optional<std::string_view> LanguageWithWords(std::string_view tag) {
  const std::string_view primary = tag.substr(0, tag.find('-'));
  for (const std::string_view language : kLanguagesWithWords) {
    // The sizes must match first, since equal reads as many characters of language as primary has.
    // Setting bit 20h makes an ASCII capital small, so "EN-gb" finds "en".
    if (primary.size() == language.size() &&
        std::equal(primary.begin(), primary.end(), language.begin(),
                   [](char a, char b) { return (a | 0x20) == b; })) {
      return language;
    }
  }
  return std::nullopt;
}

// Nothing is checked here: a language with other than tag characters, or a banner holding a NUL or
// "$", packs into an entry that ReadIssueWords refuses. Language "en", no banner and page 852 take
// 12 + 3 + 1 + 4 = 20 bytes.
std::vector<uint8_t> PackIssueWords(const IssueWords& words) {
  std::vector<uint8_t> entry(kSignature.begin(), kSignature.end());
  entry.insert(entry.end(), words.language.begin(), words.language.end());
  entry.push_back(0);
  entry.insert(entry.end(), words.banner.begin(), words.banner.end());
  entry.push_back(0);
  if (words.code_page != charset::kIssuesOwnCodePage) {
    const std::string number = std::to_string(words.code_page);
    entry.insert(entry.end(), number.begin(), number.end());
    entry.push_back(0);
  }
  return entry;
}

std::optional<IssueWords> ReadIssueWords(std::span<const uint8_t> entry) {
  if (entry.size() < kSignature.size() ||
      !std::equal(kSignature.begin(), kSignature.end(), entry.begin())) {
    return std::nullopt;
  }
  const auto tag_start = entry.begin() + kSignature.size();
  const auto tag_end = std::find(tag_start, entry.end(), 0);
  // Refuses a tag without a NUL, an empty tag and one with other characters.
  if (tag_end == entry.end() || tag_end == tag_start ||
      !std::all_of(tag_start, tag_end, IsTagCharacter)) {
    return std::nullopt;
  }
  // When the tag's NUL is the last byte, this search starts at the end and finds nothing, so an
  // entry without a banner field is refused; an empty banner still needs its NUL.
  const auto banner_end = std::find(tag_end + 1, entry.end(), 0);
  if (banner_end == entry.end() || std::find(tag_end + 1, banner_end, kDollar) != banner_end) {
    return std::nullopt;
  }
  IssueWords words{{tag_start, tag_end}, {tag_end + 1, banner_end}, charset::kIssuesOwnCodePage};
  if (banner_end + 1 == entry.end()) return words;
  // All the bytes left must be the number field, so anything behind its NUL refuses the whole
  // entry.
  const std::optional<int> code_page = CodePageNumber({banner_end + 1, entry.end()});
  if (!code_page) return std::nullopt;
  words.code_page = *code_page;
  return words;
}

namespace {

// The words entry of the issue, where it has one that reads as words.
std::optional<IssueWords> WordsOfIssue(const IssueEntries& entries) {
  // No issue, an unused slot and a damaged stream all come back as damage, so one test covers the
  // three.
  const IssueEntries::Entry entry = entries.Expanded(kIssueWordsSlot);
  return entry.damage.empty() ? ReadIssueWords(entry.bytes) : std::nullopt;
}

}  // namespace

std::string IssueLanguage(std::span<const uint8_t> file) {
  const std::optional<IssueWords> words = WordsOfIssue(IssueEntries(file));
  return words ? words->language : kDefaultLanguage;
}

int IssueTextCodePage(std::span<const uint8_t> file) {
  return IssueTextCodePage(IssueEntries(file));
}

int IssueTextCodePage(const IssueEntries& entries) {
  const std::optional<IssueWords> words = WordsOfIssue(entries);
  return words ? words->code_page : charset::kIssuesOwnCodePage;
}

// Takes the same steps as IssueEntries and its Expanded, but through read, so the file need not be
// in memory. A read that returns fewer bytes than asked ends in nullopt, as a fault in the issue
// does.
std::optional<IssueWords> ReadWordsOfFile(uint64_t file_size, const FileBytesReader& read) {
  BoundTrailer last{};
  const size_t tail = static_cast<size_t>(std::min<uint64_t>(file_size, last.size()));
  // A file too large for a 32-bit position holds no issue, whatever its last bytes say.
  const bool last_read =
      file_size <= UINT32_MAX && read(file_size - tail, std::span(last).first(tail)) == tail;
  // After a failed or short read FindIssue gets no bytes, rather than a buffer that may be only
  // partly filled.
  const TrailerReading reading = FindIssue(std::span(last).first(last_read ? tail : 0), file_size);
  if (!reading.fault.empty() || !reading.issue) return std::nullopt;
  const BoundIssue issue = *reading.issue;
  // count bytes at the issue's offset, if the issue has them.
  const auto read_at = [&read, issue](uint32_t offset,
                                      size_t count) -> std::optional<std::vector<uint8_t>> {
    std::vector<uint8_t> bytes(count);
    // The sum is made in 64 bits: an offset of FFFFFFFEh plus 4 would wrap to 2 in 32 bits and
    // pass the test.
    if (uint64_t{offset} + count > issue.length ||
        read(uint64_t{issue.start} + offset, bytes) != count) {
      return std::nullopt;
    }
    return bytes;
  };
  const auto header = read_at(0, kHeaderBlockSize);
  if (!header || ReadWord(*header, kTestWordOffset) != kOverlayTestWord) return std::nullopt;
  // Slot 509 lies 4 * 509 = 2036 bytes into the directory, so a directory at 64 has it at 2100
  // from the issue's start.
  const uint32_t slot_at = ReadWord(*header, kDirectoryPositionOffset) + 4 * kIssueWordsSlot;
  const auto slot = read_at(slot_at, 4);
  if (!slot || ReadDoubleWord(*slot, 0) == kUnusedSlotValue) return std::nullopt;
  const uint32_t offset = ReadDoubleWord(*slot, 0);
  const auto stream = read_at(offset, EntryReadSize(offset, issue.length));
  if (!stream) return std::nullopt;
  std::vector<uint8_t> output(kBufferSize);
  const CheckedEntry entry = CheckStream(offset, issue.length, *stream, output);
  if (!entry.damage.empty()) return std::nullopt;
  // Only the expanded bytes are passed on: the rest of the buffer would count as bytes behind the
  // words and have the entry refused.
  return ReadIssueWords(std::span(output).first(entry.result.output_size));
}

}  // namespace pelko
