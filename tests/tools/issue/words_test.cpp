// The manifest's language, banner and code page: each mistake is refused at its line, and slot 509,
// where the words go, cannot hold an entry of the author's as well.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_issue.h"
#include "tests/tools/issue/error_of.h"
#include "tools/issue/manifest/manifest.h"

namespace pelko::issue {
namespace {

// Returns what follows the manifest's name, such as ":1: ..." with the line or ": entry ..."
// without, so the cases need not know the temporary folder. The 6 is the length of "m.toml".
std::string ErrorOfManifest(const std::string& text) {
  const std::filesystem::path file = test::WriteTempFile({}, "m.toml");
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // manifest is read.
  std::ofstream(file) << text;
  const std::string error = ErrorOf([&] { ReadWholeManifest(file); });
  return error.substr(error.find("m.toml") + 6);
}

TEST(ManifestWords, EachMistakeIsRefusedAtItsLine) {
  const std::string entry = "[[entry]]\nindex = 0\nkind = \"raw\"\nsource = \"x\"\n";
  std::string rows;
  // One row more than the 23 a banner may have.
  for (int i = 0; i < 24; ++i) rows += "row\n";
  const std::string kCodePages =
      ":3: \"code_page\" must be 437 (US), 850 (Western European), 852 (Central European) or 858 "
      "(850 with the euro sign); without it the texts are in the issue's own code page";
  // A value of the wrong type is refused like a wrong value: "852" in quotes gets the same message
  // as 866. The last case has a menu of its own and a valid language, so the only fault left is
  // that entry 509 is claimed twice.
  const std::pair<std::string, std::string> cases[] = {
      {"language = \"pl\"\n",
       ":1: language \"pl\" has no words for the edition and the page; the languages that have "
       "them are \"en\", \"hu\""},
      {"\nlanguage = \"en_GB\"\n",
       ":2: \"language\" must be a BCP 47 tag such as \"en\" or \"hu\""},
      {"language = \"-en\"\n", ":1: \"language\" must be a BCP 47 tag such as \"en\" or \"hu\""},
      {"banner = 1\n", ":1: \"banner\" must be a string"},
      {"banner = \"" + std::string(81, 'x') + "\"\n",
       ":1: banner: row 1 longer than 80 characters"},
      {"banner = \"\"\"\n" + rows + "\"\"\"\n", ":1: banner: more than 23 rows"},
      {"banner = \"Costs $5\"\n",
       ":1: banner: \"$\" ends what DOS prints, and cannot stand in the banner"},
      {"\n\ncode_page = 866\n", kCodePages},
      {"code_page = \"852\"\n", ":1" + kCodePages.substr(2)},
      {"code_page = 852\n" + entry,
       ":1: \"code_page\" needs menus of the issue's own ([[menu]] tables): the built-in menus' "
       "labels are in the issue's own code page"},
      {"language = \"en\"\n" + entry + "[[entry]]\nindex = 509\nkind = \"raw\"\nsource = \"y\"\n" +
           "[[menu]]\nid = \"top\"\npicture = 5\n[[menu.item]]\nlabel = \"x\"\nback = true\n",
       ": entry 509 holds the issue's words (its language, banner and code page)"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(ErrorOfManifest(text), message) << text;
}

}  // namespace
}  // namespace pelko::issue
