// An issue's words entry: it reads back as packed, anything else in slot 509 is no words entry,
// and the program greets with the banner it carries, or its own.
#include "issue_format/issue_words.h"

#include <gtest/gtest.h>

#include <string>

#include "context/magazine.h"
#include "issue_format/overlay_layout.h"
#include "overlay/issue_banner.h"
#include "tests/support/test_issue.h"
#include "tests/support/test_pc.h"
#include "tools/issue/file/issue_file.h"

namespace pelko {
namespace {

using test::Bytes;

Bytes Of(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(IssueWords, ReadBackAsPackedAndNothingElseReadsAsThem) {
  const IssueWords words{"en-GB", "\r\nHello\r\n"};
  const std::optional<IssueWords> back = ReadIssueWords(PackIssueWords(words));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->language, "en-GB");
  EXPECT_EQ(back->banner, "\r\nHello\r\n");
  using namespace std::string_view_literals;
  for (const std::string_view bad :
       {"PELKO words"sv, "PELKO wordz\0en\0\0"sv, "PELKO words\0\0\0"sv, "PELKO words\0e n\0\0"sv,
        "PELKO words\0en\0a$b\0"sv, "PELKO words\0en\0ab\0x"sv, "PELKO words\0en\0ab"sv}) {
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
  const std::vector<uint8_t> banner = IssueBanner(bench.m);
  return {banner.begin(), banner.end()};
}

TEST(IssueWords, TheProgramGreetsWithTheIssuesBannerOrItsOwn) {
  EXPECT_EQ(Greeting(PackIssueWords({"en", "Hello\r\n"})), "Hello\r\n$");
  EXPECT_EQ(Greeting(PackIssueWords({"en", ""})), "");  // English words, the program's banner
  EXPECT_EQ(Greeting(Of("an article in slot 509")), "");
  EXPECT_EQ(Greeting(std::nullopt), "");
}

// The language that the page reads from the issue file.
TEST(IssueWords, AnIssuesLanguageIsItsWordsEntrysElseHungarian) {
  EXPECT_EQ(IssueLanguage(IssueWithSlot509(PackIssueWords({"en-GB", ""}))), "en-GB");
  EXPECT_EQ(IssueLanguage(IssueWithSlot509(Of("an article in slot 509"))), "hu");
  EXPECT_EQ(IssueLanguage(IssueWithSlot509(std::nullopt)), "hu");
  EXPECT_EQ(IssueLanguage(Of("MZ and no issue")), "hu");
}

}  // namespace
}  // namespace pelko
