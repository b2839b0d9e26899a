// An issue's words entry: it reads back as packed, anything else in slot 509 is no words entry,
// and the program greets with the banner it carries, or its own.
#include "issue_format/issue_words.h"

#include <gtest/gtest.h>

#include <string>

#include "context/magazine.h"
#include "issue_format/built_in_issue.h"
#include "issue_format/overlay_layout.h"
#include "overlay/issue_banner.h"
#include "tests/support/test_issue.h"
#include "tests/support/test_pc.h"
#include "tools/issue/file/issue_file.h"

namespace pelko {
namespace {

using test::Bytes;

constexpr int kOwn = charset::kIssuesOwnCodePage;

Bytes Of(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(IssueWords, ReadBackAsPackedAndNothingElseReadsAsThem) {
  for (const IssueWords& words :
       {IssueWords{"en-GB", "\r\nHello\r\n", kOwn}, IssueWords{"pl", "Cze\x86\x87\r\n", 852}}) {
    EXPECT_EQ(ReadIssueWords(PackIssueWords(words)), words) << words.language;
  }
  using namespace std::string_view_literals;
  // An entry written before issues chose their code page is in the issue's own.
  EXPECT_EQ(ReadIssueWords(Of("PELKO words\0en\0ab\0"sv)), (IssueWords{"en", "ab", kOwn}));
  EXPECT_EQ(PackIssueWords({"en", "ab", kOwn}), Of("PELKO words\0en\0ab\0"sv));
  EXPECT_EQ(PackIssueWords({"en", "ab", 858}), Of("PELKO words\0en\0ab\0"
                                                  "858\0"sv));
  for (const std::string_view bad :
       {"PELKO words"sv, "PELKO wordz\0en\0\0"sv, "PELKO words\0\0\0"sv, "PELKO words\0e n\0\0"sv,
        "PELKO words\0en\0a$b\0"sv, "PELKO words\0en\0ab\0x"sv, "PELKO words\0en\0ab"sv,
        "PELKO words\0en\0ab\0"
        "866\0"sv,
        "PELKO words\0en\0ab\0"
        "0852\0"sv,
        "PELKO words\0en\0ab\0"
        "852"sv,
        "PELKO words\0en\0ab\0"
        "852\0\0"sv}) {
    EXPECT_EQ(ReadIssueWords(Of(bad)), std::nullopt) << bad;
  }
  EXPECT_EQ(LanguageWithWords("EN-us"), "en");
  EXPECT_EQ(LanguageWithWords("hu"), "hu");
  EXPECT_EQ(LanguageWithWords("pl"), std::nullopt);
}

// An issue whose slot 509 holds these bytes (none: slot 509 unused).
Bytes IssueWithSlot509(const std::optional<Bytes>& slot_509) {
  issue::SlotEntries entries;
  const std::vector<Bytes> test_entries = test::MakeTestEntries();
  for (size_t i = 0; i < test_entries.size(); ++i) entries[static_cast<int>(i)] = test_entries[i];
  if (slot_509) entries[kIssueWordsSlot] = *slot_509;
  return issue::BuildIssueInSlots(entries);
}

// The program's greeting from an issue whose slot 509 holds these bytes.
std::string Greeting(const std::optional<Bytes>& slot_509) {
  emu::PcConfig config;
  config.own_path = test::WriteTempFile(IssueWithSlot509(slot_509)).string();
  test::TestPc bench(config);
  const std::vector<uint8_t> banner = BannerToPrint(ReadOwnWords(bench.m));
  return {banner.begin(), banner.end()};
}

TEST(IssueWords, TheProgramGreetsWithTheIssuesBannerOrItsOwn) {
  EXPECT_EQ(Greeting(PackIssueWords({"en", "Hello\r\n", kOwn})), "Hello\r\n$");
  EXPECT_EQ(Greeting(PackIssueWords({"en", "", kOwn})), "");  // English words, the program's banner
  EXPECT_EQ(Greeting(Of("an article in slot 509")), "");
  EXPECT_EQ(Greeting(std::nullopt), "");
}

// The language that the page reads from the issue file, and the code page that the hosts load.
TEST(IssueWords, AnIssuesLanguageAndCodePageAreItsWordsEntrysElseHungarianInItsOwnPage) {
  const Bytes polish = IssueWithSlot509(PackIssueWords({"en-GB", "", 852}));
  EXPECT_EQ(IssueLanguage(polish), "en-GB");
  EXPECT_EQ(IssueTextCodePage(polish), 852);
  for (const Bytes& file : {IssueWithSlot509(Of("an article in slot 509")),
                            IssueWithSlot509(std::nullopt), Of("MZ and no issue")}) {
    EXPECT_EQ(IssueLanguage(file), "hu");
    EXPECT_EQ(IssueTextCodePage(file), kOwn);
  }
}

// The program's own farewell text, which an issue may keep, read in the page the issue chose:
// its letters, each row break as a line end.
TEST(IssueWords, TheProgramsOwnTextsKeepTheirLettersInTheChosenCodePage) {
  const auto letters = [](int code_page) {
    std::string text;
    for (const uint8_t byte : ProgramTextIn(kFarewellText, code_page)) {
      if (byte == kFarewellNextRow) text += '\n';
      if (byte >= 0x20) charset::AppendUtf8(text, charset::IssueTextPage(code_page)[byte]);
    }
    return text;
  };
  const std::string own = letters(kOwn);
  EXPECT_NE(own.find("bármiről"), std::string::npos);
  EXPECT_EQ(letters(852), own);  // ő and ű too
  std::string nearest = own;
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"ő", "ö"}, {"ű", "ü"}}) {
    for (size_t at = nearest.find(from); at != std::string::npos; at = nearest.find(from))
      nearest.replace(at, from.size(), to);
  }
  for (const int code_page : {437, 850, 858}) EXPECT_EQ(letters(code_page), nearest) << code_page;
}

}  // namespace
}  // namespace pelko
