// Letters outside the issue's code page: every one, in every text of the issue, is told in one run
// with the place it stands in its file and the DOS code pages that have it.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_issue.h"
#include "tests/tools/issue/error_of.h"
#include "tools/issue/manifest/manifest.h"

namespace pelko::issue {
namespace {

// The file is written only to get a temporary folder, where the tests then put their own files.
std::filesystem::path Folder() {
  return test::WriteTempFile({}, "unused").parent_path();
}

// Gives "no error" when the manifest reads without a complaint, so a test that expects a message
// fails on the comparison.
std::string Told(const std::filesystem::path& manifest) {
  return ErrorOf([&] { ReadWholeManifest(manifest); });
}

TEST(LettersOutside, EveryOneIsToldInOneRunWithItsPlaceAndTheCodePagesThatHaveIt) {
  const std::filesystem::path folder = Folder();
  // The mark takes no column and a tab takes one: "ż" is told at 1:3 and the "ł" after the tab at
  // 3:2. The "ó" is not told, since the issue's code page has it. Each stream closes at the end of
  // its statement, so the files are complete before they are read.
  std::ofstream(folder / "a.txt") << "\xEF\xBB\xBFZażółć\nok\n\tł€\n";  // a byte-order mark first
  std::ofstream(folder / "b.txt") << "日¤";
  // Entry 12 names a file that is not there, yet the expected message holds the letters alone.
  // Places inside a multi-line string count the manifest's own lines, so the farewell's "ł" is at
  // 3:5.
  std::ofstream(folder / "m.toml")
      << "farewell = \"\"\"\nThanks\nbye ł\"\"\"\n"
         "[[entry]]\nindex = 10\nkind = \"article\"\nsource = \"a.txt\"\n"
         "[[entry]]\nindex = 11\nkind = \"article\"\nsource = \"b.txt\"\n"
         "[[entry]]\nindex = 12\nkind = \"article\"\nsource = \"missing.txt\"\n"
         "[[menu]]\nid = \"top\"\ntitle = \"Zło\"\n[[menu.item]]\nlabel = \"x ŕ\"\n";
  const std::string m = (folder / "m.toml").string(), a = (folder / "a.txt").string(),
                    b = (folder / "b.txt").string();
  const std::string outside = " is not in the issue's code page; ";
  // The manifest's letters come first, then those of each text in the order of the entries; the
  // last line has no line end.
  EXPECT_EQ(Told(folder / "m.toml"),
            m + ":3:5: U+0142 \"ł\"" + outside + "code page 852 has it\n" +          //
                m + ":18:11: U+0142 \"ł\"" + outside + "code page 852 has it\n" +    //
                m + ":20:12: U+0155 \"ŕ\"" + outside + "code page 852 has it\n" +    //
                a + ":1:3: U+017C \"ż\"" + outside + "code page 852 has it\n" +      //
                a + ":1:5: U+0142 \"ł\"" + outside + "code page 852 has it\n" +      //
                a + ":1:6: U+0107 \"ć\"" + outside + "code page 852 has it\n" +      //
                a + ":3:2: U+0142 \"ł\"" + outside + "code page 852 has it\n" +      //
                a + ":3:3: U+20AC \"€\"" + outside + "code page 858 has it\n" +      //
                b + ":1:1: U+65E5 \"日\"" + outside + "no DOS code page has it\n" +  //
                b + ":1:2: U+00A4 \"¤\"" + outside + "code pages 850, 852, 858 have it");
}

TEST(LettersOutside, AHundredAreToldAndTheRestCounted) {
  const std::filesystem::path folder = Folder();
  std::string many;
  // Each "ł" is two bytes in UTF-8, but columns count letters, so the hundredth is at column 100.
  for (int i = 0; i < 150; ++i) many += "ł";
  std::ofstream(folder / "a.txt") << many;
  std::ofstream(folder / "m.toml")
      << "[[entry]]\nindex = 10\nkind = \"article\"\nsource = \"a.txt\"\n";
  const std::string told = Told(folder / "m.toml");
  // Each of the hundred told letters ends its line, and the closing count, 150 - 100 = 50, has no
  // line end. That count carries the manifest's name, not the text's.
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 100);
  EXPECT_TRUE(told.ends_with(
      "a.txt:1:100: U+0142 \"ł\" is not in the issue's code page; code page "
      "852 has it\n" +
      (folder / "m.toml").string() + ": 50 more letters outside the issue's code page"))
      << told;
}

}  // namespace
}  // namespace pelko::issue
