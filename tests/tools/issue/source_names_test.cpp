// The name parts that extract makes of the tree's labels: short, ASCII, found by grep.
#include "tools/issue/manifest/source_names.h"

#include <gtest/gtest.h>

#include "charset/code_pages.h"
#include "charset/issue_text.h"

namespace pelko::issue {
namespace {

// A label as the issue stores it, in its code page.
std::string Label(std::u8string_view utf8) {
  std::string bytes;
  for (size_t at = 0; at < utf8.size();) {
    const issue_text::CodePoint c = issue_text::DecodeUtf8(utf8.data() + at);
    bytes.push_back(
        static_cast<char>(charset::EncodeChar(c.value, charset::IssueCodePage()).value()));
    at += c.length;
  }
  return bytes;
}

TEST(SourceNames, LabelsBecomeShortAsciiNameParts) {
  const struct {
    std::u8string label;
    std::string part;
  } cases[] = {
      {u8"A humor rovat", "a-humor-rovat"},
      {u8"ŐSZI ÜDÜLŐ, Ősz", "oszi-udulo-osz"},
      {u8"Árvíztűrő tükörfúrógép", "arvizturo-tukorfurogep"},
      {u8"  -- K.V. --  ", "k-v"},
      {u8"Szerelem, avagy a nagy kérdés", "szerelem-avagy-a-nagy"},    // cut at a word
      {u8"Egészségügyiszolgáltatásaink", "egeszsegugyiszolgaltatas"},  // one word: cut
      {u8"<< >>", ""},
      {u8"", ""},
  };
  for (const auto& c : cases) {
    const std::string part = NamePart(Label(c.label), charset::kIssuesOwnCodePage);
    EXPECT_EQ(part, c.part) << part;
    EXPECT_LE(part.size(), kLongestNamePart);
  }
}

}  // namespace
}  // namespace pelko::issue
