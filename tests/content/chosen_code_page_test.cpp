// An issue that chooses its code page: a letter of that page written in an article, a label and
// the farewell text is the page's byte, drawn with its own glyph in the reader and on the text
// screen, said in the screens' words and the edition, and extracted back to the same issue.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "charset/code_pages.h"
#include "emu/pc_font.h"
#include "issue_format/edition_pages.h"
#include "issue_format/issue_words.h"
#include "tests/support/headless_run.h"
#include "tests/support/shell_command.h"
#include "tests/tools/issue/error_of.h"
#include "tools/fontgen/psf_font.h"
#include "tools/issue/edition/html_edition.h"
#include "tools/issue/manifest/extract.h"
#include "tools/issue/manifest/manifest.h"

namespace pelko::test {
namespace {

struct ChosenPage {
  int code_page;
  std::string line;     // the article's first line, the first item's label and the farewell's
  char32_t letter;      // a letter of the line that the issue's own page lacks
  size_t column;        // where it stands in the line
  std::string refusal;  // what building the same issue in code page 850 says of the letter
};

const ChosenPage kPages[] = {
    {852, "Zażółć gęślą jaźń", U'ł', 4,
     "U+0142 \"ł\" is not in code page 850; code page 852 has it"},
    {858, "Cena: 5 €", U'€', 8, "U+20AC \"€\" is not in code page 850; code page 858 has it"},
};

std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The starting issue that `new` writes, in the code page, with the line in its first article, as
// its first label and as its farewell's first row.
std::filesystem::path WriteIssueSources(const ChosenPage& page, int code_page) {
  const std::filesystem::path folder = FreshFolder();
  const std::string tool = PELKO_BINARY_DIR "/tools/issue/pelko-issue" PELKO_EXE_SUFFIX;
  std::string out;
  EXPECT_EQ(RunShellCommand(folder, tool + " new mymag", &out), 0) << out;
  const std::filesystem::path mymag = folder / "mymag";
  std::string manifest = TextOf(mymag / "manifest.toml");
  Replace(manifest, "code_page = 437", "code_page = " + std::to_string(code_page));
  Replace(manifest, "label = \"What is PELKO?\"", "label = \"" + page.line + "\"");
  Replace(manifest, "Thanks for reading PELKO.", page.line);
  std::ofstream(mymag / "manifest.toml", std::ios::binary) << manifest;
  const std::filesystem::path article = mymag / "articles" / "10-what-is-pelko.txt";
  const std::string text = TextOf(article);
  std::ofstream(article, std::ios::binary) << page.line << "\n" << text;
  return mymag / "manifest.toml";
}

// The letter's glyph in the console font that the issue's font and the PC's are made from.
fontgen::Glyph ConsoleGlyph(char32_t letter) {
  return fontgen::ReadPsfFont(PELKO_BINARY_DIR "/content/issue-font.psf").at(letter);
}

// Whether the 8x16 cell with its top left at (x, y) shows the glyph: ink where its bits are set,
// the ground's colour everywhere else.
void ExpectGlyphCell(const emu::Frame& shot, int x, int y, const fontgen::Glyph& glyph,
                     uint32_t ground) {
  for (int row = 0; row < 16; ++row) {
    for (int dot = 0; dot < 8; ++dot) {
      const bool ink = (glyph[row] & (0x80 >> dot)) != 0;
      ASSERT_EQ(shot.At(x + dot, y + row) != ground, ink) << "row " << row << ", dot " << dot;
    }
  }
}

TEST(ChosenCodePage, ItsLettersShowInTheReaderOnTheTextScreenInWordsAndInTheEdition) {
  for (const ChosenPage& page : kPages) {
    SCOPED_TRACE("code page " + std::to_string(page.code_page));
    const std::filesystem::path manifest = WriteIssueSources(page, page.code_page);
    const issue::Bytes file = issue::BuildIssueFromManifest(manifest);
    const std::filesystem::path path = manifest.parent_path() / "mymag.exe";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    const charset::CodePage& code_page = *charset::DosCodePage(page.code_page);
    const uint8_t byte = charset::EncodeChar(page.letter, code_page).value();
    const fontgen::Glyph glyph = ConsoleGlyph(page.letter);

    emu::PcConfig config;
    config.own_path = path.string();
    config.command_tail = "/A";
    config.code_page = IssueTextCodePage(file);  // as the host loads it
    ASSERT_EQ(config.code_page, page.code_page);
    const HeadlessResult run =
        RunHeadless(config,
                    "choose " + page.line +
                        "\nidle\nshot page\nback\nidle\nchoose Exit\nwait 100\nshot farewell\n" +
                        "text farewell\n",
                    /*describe=*/true);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    // The reader's first line starts at the screen's top left; the text screen's first row too,
    // in cells nine dots wide.
    const emu::Frame reader = ReadPng(run.shots / "page.png");
    ExpectGlyphCell(reader, 8 * static_cast<int>(page.column), 0, glyph, reader.At(639, 0));
    const emu::Frame farewell = ReadPng(run.shots / "farewell.png");
    ExpectGlyphCell(farewell, 9 * static_cast<int>(page.column), 0, glyph, farewell.At(719, 0));
    const size_t font =
        static_cast<size_t>(std::find(charset::kDosCodePageNumbers.begin(),
                                      charset::kDosCodePageNumbers.end(), page.code_page) -
                            charset::kDosCodePageNumbers.begin());
    EXPECT_TRUE(std::equal(glyph.begin(), glyph.end(), &emu::kPcFonts[font][16 * byte]));
    EXPECT_EQ(ReadText(run.shots / "farewell.txt").substr(0, page.line.size()), page.line);
    // The screens in words: the menu's label, the reader's line and the farewell's row, each
    // told in the page's letters.
    size_t told = 0;
    for (size_t at = run.console.find(page.line); at != std::string::npos;
         at = run.console.find(page.line, at + 1)) {
      ++told;
    }
    EXPECT_GE(told, 3u) << run.console;

    const std::vector<issue::EditionFile> edition = issue::MakeHtmlEdition(file);
    const auto holds_line = [&](const std::string& name) {
      for (const issue::EditionFile& one : edition) {
        if (one.name == name) {
          return std::string(one.bytes.begin(), one.bytes.end()).find(page.line) !=
                 std::string::npos;
        }
      }
      return false;
    };
    EXPECT_TRUE(holds_line(places::EditionArticlePage(10)));
    EXPECT_TRUE(holds_line(places::EditionMenuPage(0)));  // the top menu's label
    EXPECT_TRUE(holds_line("farewell.html"));

    const std::filesystem::path back = FreshFolder() / "back";
    issue::ExtractIssue(file, path.string(), back, /*raw=*/false);
    EXPECT_NE(TextOf(back / "manifest.toml").find("code_page = " + std::to_string(page.code_page)),
              std::string::npos);
    EXPECT_EQ(issue::BuildIssueFromManifest(back / "manifest.toml"), file);
  }
}

TEST(ChosenCodePage, ALetterOfAnotherPageIsRefusedNamingThePageThatHasIt) {
  for (const ChosenPage& page : kPages) {
    const std::filesystem::path manifest = WriteIssueSources(page, 850);
    const std::string error = issue::ErrorOf([&] { issue::BuildIssueFromManifest(manifest); });
    EXPECT_NE(error.find("10-what-is-pelko.txt:1:" + std::to_string(page.column + 1) + ": " +
                         page.refusal),
              std::string::npos)
        << error;
  }
}

}  // namespace
}  // namespace pelko::test
