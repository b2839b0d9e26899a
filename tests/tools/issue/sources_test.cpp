// Entry sources and manifests: article conversion and its errors, pictures from PNG, the font
// from a console font, manifest errors, and extract then build giving back every entry.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <fstream>
#include <map>

#include "charset/code_pages.h"
#include "tests/support/host_system.h"
#include "tests/support/test_issue.h"
#include "tests/tools/issue/error_of.h"
#include "tools/issue/edition/html_screens.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/manifest/extract.h"
#include "tools/issue/manifest/manifest.h"
#include "tools/issue/sources/article_text.h"
#include "tools/issue/sources/files.h"
#include "tools/issue/sources/font_source.h"
#include "tools/issue/sources/picture_source.h"
#include "tools/issue/sources/png_files.h"
#include "tools/issue/sources/tga.h"

namespace pelko::issue {
namespace {

// Copies byte for byte with no change of encoding, so that EXPECT_EQ can set converted articles
// beside string literals with \x escapes; Of goes the other way.
std::string Text(const Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}
Bytes Of(const std::string& text) {
  return {text.begin(), text.end()};
}

// The code page given where a test is not about choosing one; errors then say "the issue's code
// page" and give no number.
constexpr int kOwnPage = charset::kIssuesOwnCodePage;

// The expected strings hold bytes of the issue's code page: í is A1h, ő 93h, ű 96h. A bare LF and
// a CR LF both come out as CR LF, and a last line without an end gets none.
TEST(Article, ConvertsToTheIssuesCodePageWithCrLf) {
  EXPECT_EQ(Text(ArticleFromUtf8("a\nb", "t", kOwnPage)), "a\r\nb");
  EXPECT_EQ(Text(ArticleFromUtf8("|Cím|\r\nőű ÁÉ\n", "t", kOwnPage)),
            "|C\xA1m|\r\n\x93\x96 \x8F\x90\r\n");
  // 80 letters fill the line; the two bars and the "@A" after them take no cells, so the line
  // still passes the limit of 80.
  EXPECT_EQ(Text(ArticleFromUtf8(std::string(80, 'x') + "|@A|\n", "t", kOwnPage)),
            std::string(80, 'x') + "|@A|\r\n");
  // 26 lines put the next one on the 27th, where a double-height line is refused. The empty pair
  // "||" encloses no glyph, so that line is of plain height and passes.
  std::string page;
  for (int line = 1; line < 27; ++line) page += "line\n";
  EXPECT_NO_THROW(
      ArticleFromUtf8(page + "|| plain\n|T|\n", "t", kOwnPage));  // no glyph in double height
}

// A byte-order mark at the start is no text; a tab takes the line to the next multiple of eight
// glyph cells, counted as the reader draws them ("|" and "@" with its letter take none).
TEST(Article, SkipsTheByteOrderMarkAndExpandsTabsToGlyphCells) {
  // In "a\tb" one cell is taken, so seven spaces follow. In "12345678\tx" the line already stands
  // at a multiple of eight, and the tab goes on to cell 16 instead of vanishing. "|T|" and "@Ax@B"
  // each draw one cell, so seven spaces again, though they are three and five bytes long.
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBF"
       "ab\n",
       "ab\r\n"},
      {"a\tb\n\tc", "a       b\r\n        c"},
      {"12345678\tx", "12345678        x"},
      {"|T|\tx", "|T|       x"},
      {"@Ax@B\ty", "@Ax@B       y"},
  };
  for (const auto& [text, bytes] : cases)
    EXPECT_EQ(Text(ArticleFromUtf8(text, "t", kOwnPage)), bytes) << text;
  // Inside the text the mark is a character, which the code page lacks.
  EXPECT_EQ(ErrorOf([] { ArticleFromUtf8("a\xEF\xBB\xBF", "t", kOwnPage); }),
            "t:1:2: character U+FEFF \"\xEF\xBB\xBF\" has no byte in the issue's code page");
}

// Lines and columns count from 1, and the column is that of the character at fault: in "|ab|c|d"
// the third bar has no partner and stands at column 6. A line too long is reported at its first
// glyph past the limit, 81.
TEST(Article, ErrorsNameFileLineAndColumn) {
  std::string page;
  for (int line = 1; line < 27; ++line) page += "line\n";
  const std::pair<std::string, std::string> cases[] = {
      {"x€", "a.txt:1:2: character U+20AC \"€\" has no byte in the issue's code page"},
      {"ab\rc", "a.txt:1:3: CR without an LF after it"},
      {std::string(81, 'x'), "a.txt:1:81: line longer than 80 glyph cells"},
      {"ok\n|ab|c|d", "a.txt:2:6: unpaired \"|\" on the line"},
      {"ab@\n", "a.txt:1:3: \"@\" without its colour letter"},
      {page + "|Title|\n", "a.txt:27:1: double-height line on the 27th line of a page"},
      {"a\xC3(", "a.txt:1:2: not valid UTF-8"},
      {std::string("a\0b", 3), "a.txt:1:2: character U+0000 has no byte in the issue's code page"},
  };
  // The message is compared whole, so a change of wording in the converter has to be made here
  // too.
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(ErrorOf([&] { ArticleFromUtf8(text, "a.txt", kOwnPage); }), message) << text;
  }
}

// One byte means different letters in different pages: D5h is € in 858 and ı in 850. A conversion
// that ignored its code_page argument would fail here.
TEST(Article, AChosenCodePageCarriesItsOwnLettersBothWays) {
  const struct {
    int code_page;
    std::string utf8, bytes;
  } cases[] = {
      {852, "Zażółć ő\n", "Za\xBE\xA2\x88\x86 \x8B\r\n"},
      {858, "5 € ø\n", "5 \xD5 \x9B\r\n"},
      {850, "ı\n", "\xD5\r\n"},
      {437, "ô\n", "\x93\r\n"},
  };
  for (const auto& c : cases) {
    // The sources end their lines with a bare LF, the articles with CR LF, and each direction must
    // turn one into the other.
    EXPECT_EQ(Text(ArticleFromUtf8(c.utf8, "t", c.code_page)), c.bytes) << c.code_page;
    EXPECT_EQ(ArticleToUtf8(Of(c.bytes), c.code_page), c.utf8) << c.code_page;
  }
  // ł has a byte in 852 but none in 850, and with a chosen page the message gives its number.
  EXPECT_EQ(ErrorOf([] { ArticleFromUtf8("ł", "t", 850); }),
            "t:1:1: character U+0142 \"ł\" has no byte in code page 850");
}

// ArticleToUtf8 returns nullopt for a text that ArticleFromUtf8 would refuse or give back changed.
// A lone LF would return as CR LF; a lone CR, a NUL, an 81st cell and an unpaired bar are errors.
// Bytes 01h and 9Dh stand for one character, U+E001, so UTF-8 could not tell which of them it came
// from.
TEST(Article, TextsThatUtf8CannotCarryAreLeftRaw) {
  EXPECT_EQ(ArticleToUtf8(Of("|C\xA1m|\r\n\x93 ok\r\n"), kOwnPage), "|Cím|\nő ok\n");
  for (const std::string& raw :
       std::vector<std::string>{"a\nb", "a\rb", std::string("a\0b", 3), "\x01 mark", "\x9D",
                                std::string(81, 'x'), "|x"}) {
    EXPECT_EQ(ArticleToUtf8(Of(raw), kOwnPage), std::nullopt) << raw;
  }
}

// A folder of its own for the sources of one test.
std::filesystem::path Folder() {
  // The support code hands out files, so an empty one is written just to learn the folder that it
  // is in.
  return test::WriteTempFile({}, "unused").parent_path();
}

// Calls colour(x, y) for each pixel, row by row from the top, and packs the result as three bytes
// a pixel for libpng's simplified API.
Bytes RgbPng(int width, int height, const std::function<Rgb(int, int)>& colour) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour(x, y);
      pixels.insert(pixels.end(), {c.r, c.g, c.b});
    }
  }
  png_image image{};
  // libpng refuses a png_image whose version is not set.
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size needed; the second call writes into a buffer
  // of that size. The row stride of 0 tells libpng that the rows lie one after another without
  // padding.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  Bytes png(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr));
  return png;
}

// A round trip: the entry's picture is decoded, saved as an indexed PNG and converted back, and
// must match byte for byte, header and palette order included. A quantiser run over it could
// reorder the palette and break that.
TEST(PictureSource, IndexedPngIsTakenAsItStands) {
  const Bytes entry = test::MakeTestEntries()[0];
  EXPECT_EQ(PictureFromPng(EncodeIndexedPng(*ReadTga(entry).picture), "p.png"), entry);
}

// One picture saved as an 8-bit indexed PNG with its palette in its own order (dark blue at 15,
// where the menus draw their texts) and saved in true colour gives the same menu screen: the
// title and the label in white, the picture's own colours exact.
TEST(PictureSource, AnIndexedPaletteInItsOwnOrderGivesTheScreenThatTrueColourGives) {
  const std::vector<Rgb> colours = {{10, 20, 90}, {200, 30, 30}, {30, 180, 60}, {250, 250, 250}};
  // Four areas: the left 100 columns are colour 0, and to their right the top 100 rows are colour
  // 1; below those, columns 100-199 are colour 2 and the rest colour 3.
  const auto colour_at = [](int x, int y) { return x < 100 ? 0 : y < 100 ? 1 : x < 200 ? 2 : 3; };
  Picture indexed{320, 200, {}, {}};
  // Puts the picture's colours just where the texts need theirs, so that an importer keeping this
  // order would draw the title in dark blue.
  for (int c = 0; c < 4; ++c) indexed.palette[15 - c] = colours[c];  // 15, 14, 13, 12
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) indexed.pixels.push_back(uint8_t(15 - colour_at(x, y)));
  }
  const Bytes true_colour =
      RgbPng(320, 200, [&](int x, int y) { return colours[colour_at(x, y)]; });
  menutree::MenuRecord menu{0, 15, 5, 8, 5, "Title", {{40, 60, "Label", 0, 0}}};
  const Bytes font = test::MakeTestEntries()[3];
  // Turns a PNG into an entry, draws the menu on it and looks every pixel up in the palette. The
  // two screens may number their colours differently, so only the colours can be compared.
  const auto screen = [&](const Bytes& png) {
    const Picture shown = MenuScreen(*ReadTga(PictureFromPng(png, "p.png")).picture, font, menu);
    std::vector<Rgb> rgb;
    for (const uint8_t pixel : shown.pixels) rgb.push_back(shown.palette[pixel]);
    return rgb;
  };
  const std::vector<Rgb> from_indexed = screen(EncodeIndexedPng(indexed));
  EXPECT_EQ(from_indexed, screen(true_colour));
  // Two screens with no text at all would be equal as well, so the text colour has to show
  // somewhere.
  EXPECT_GT(std::count(from_indexed.begin(), from_indexed.end(), TextColours()[15]), 0);
}

// The gradient below the yellow band has far more than 256 colours, so the picture cannot be
// stored without quantising.
TEST(PictureSource, TrueColourIsQuantisedWithTheTextColoursFirst) {
  const Rgb yellow = TextColours()[14];
  const Bytes png = RgbPng(320, 200, [&](int x, int y) {
    if (y < 10) return yellow;
    return Rgb{uint8_t(x * 255 / 319), uint8_t(y), uint8_t((x + y) % 256)};
  });
  const TgaReading read = ReadTga(PictureFromPng(png, "sky.png"));
  // The checks below dereference the picture, so the test must stop here if there is none.
  ASSERT_TRUE(read.picture);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(read.picture->palette[c], TextColours()[c]) << c;
  // Pixels 0 and 3199 are the first and last of the ten yellow rows. Both must use index 14
  // itself, not another entry of a similar colour.
  EXPECT_EQ(read.picture->pixels[0], 14);
  EXPECT_EQ(read.picture->pixels[9 * 320 + 319], 14);
}

TEST(PictureSource, WrongSizesAndBarColoursAreErrorsNamingTheFile) {
  const Bytes small = RgbPng(300, 200, [](int, int) { return Rgb{}; });
  EXPECT_EQ(ErrorOf([&] { PictureFromPng(small, "small.png"); }),
            "small.png: 300x200 pixels, a picture must be 320x200");
  EXPECT_EQ(ErrorOf([&] { ButtonBarFromPng(small, "small.png"); }),
            "small.png: 300x200 pixels, the button bar must be 640x48");
  Picture bar{640, 48, {}, std::vector<uint8_t>(640 * 48, 3)};
  // One pixel with the first index past 0-15 is enough to have the whole bar refused.
  bar.pixels[100] = 16;
  EXPECT_EQ(ErrorOf([&] { ButtonBarFromPng(EncodeIndexedPng(bar), "bar.png"); }),
            "bar.png: uses colour 16; the button bar is drawn in colours 0-15");
  Bytes vast = RgbPng(1, 1, [](int, int) { return Rgb{}; });  // then told 100,000 pixels square
  // A PNG opens with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type, so
  // its data begins at byte 16: width at 16, height at 20, both big-endian.
  constexpr size_t kIhdrData = 16, kIhdrSize = 13;
  for (const size_t at : {kIhdrData, kIhdrData + 4}) {
    // 00 01 86 A0h is 100,000. The top byte is already 0, since the picture was made one pixel
    // square.
    vast[at + 1] = 0x01, vast[at + 2] = 0x86, vast[at + 3] = 0xA0;
  }
  // The CRC covers the chunk's type and data, 17 bytes from byte 12, and is stored big-endian
  // after them. Without a fresh one libpng would reject the chunk, and the test would not reach
  // the size check.
  const uint32_t crc = crc32(0, &vast[kIhdrData - 4], 4 + kIhdrSize);
  for (int k = 0; k < 4; ++k) vast[kIhdrData + kIhdrSize + k] = uint8_t(crc >> (24 - 8 * k));
  EXPECT_EQ(ErrorOf([&] { PictureFromPng(vast, "vast.png"); }),
            "vast.png: 100000x100000 pixels, a picture must be 320x200");
  const Bytes whole = RgbPng(320, 200, [](int, int) { return Rgb{}; });
  // The first has no PNG signature. The second has lost the 12 bytes of its IEND chunk and 8 bytes
  // of the chunk before, so its header is sound and the fault shows only on reading further.
  for (const Bytes& broken : {Of("text"), Bytes(whole.begin(), whole.end() - 20)}) {
    EXPECT_EQ(ErrorOf([&] { PictureFromPng(broken, "not.png"); }),
              "not.png: not a readable PNG file");
  }
}

// A PSF2 font with a Unicode table: one glyph for each character of the issue's code page
// (byte 0's excepted), glyph rows made from the character.
Bytes MakePsf2(bool with_marks) {
  std::vector<char32_t> chars;
  for (int b = 1; b < 256; ++b) {
    const char32_t c = charset::IssueCodePage()[b];
    // Several bytes can share a character, as 01h, 0Ch and 9Dh share U+E001; such a character gets
    // one glyph.
    if (std::find(chars.begin(), chars.end(), c) != chars.end()) continue;
    // Leaving out the framed marks gives a font that lacks characters the code page has, for the
    // error case.
    if (!with_marks && c >= charset::kFramedMarkLeft && c <= charset::kFramedMarkRight) continue;
    chars.push_back(c);
  }
  // PSF2 header fields are 32-bit little-endian.
  auto word = [](Bytes& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  Bytes font = {0x72, 0xB5, 0x4A, 0x86};
  // After the magic number come version 0, header size 32, flags 1 (a Unicode table follows the
  // glyphs), the number of glyphs, 16 bytes a glyph, height 16 and width 8. The magic and these
  // seven words make up the 32 bytes.
  for (const uint32_t v : {0u, 32u, 1u, uint32_t(chars.size()), 16u, 16u, 8u}) word(font, v);
  for (const char32_t c : chars) {
    // Depends on both character and row, cut to a byte, so a glyph taken for the wrong character
    // or shifted by a row is very likely to show.
    for (int row = 0; row < 16; ++row) font.push_back(static_cast<uint8_t>(c * 7 + row));
  }
  // The table has one record a glyph, in the order of the glyphs: the character in UTF-8, closed
  // by FFh. Both loops must go through chars alike, or glyphs and characters part company.
  for (const char32_t c : chars) {
    std::string utf8;
    charset::AppendUtf8(utf8, c);
    font.insert(font.end(), utf8.begin(), utf8.end());
    font.push_back(0xFF);
  }
  return font;
}

TEST(FontSource, EachByteTakesTheGlyphOfItsCharacter) {
  const Bytes font = FontFromPsf(MakePsf2(/*with_marks=*/true), "font.psf", kOwnPage);
  // 256 glyphs of 16 rows, one byte a row. The indexing below relies on this size, hence ASSERT.
  ASSERT_EQ(font.size(), 4096u);
  // The font has no glyph made for byte 0; it comes out blank and is not reported as missing.
  EXPECT_TRUE(std::all_of(font.begin(), font.begin() + 16, [](uint8_t b) { return b == 0; }));
  // 01h and 9Dh are one character, so both must receive the same glyph.
  for (const int b : {0x01, 0x41, 0x93, 0x9D, 0xFF}) {
    const char32_t c = charset::IssueCodePage()[b];
    for (int row = 0; row < 16; ++row) {
      ASSERT_EQ(font[16 * b + row], static_cast<uint8_t>(c * 7 + row)) << b << " " << row;
    }
  }
  // Each missing character is named once, with all the bytes that stand for it.
  EXPECT_EQ(ErrorOf([&] { FontFromPsf(MakePsf2(false), "font.psf", kOwnPage); }),
            "font.psf: the font has no glyph for U+E001 (01h, 0Ch, 9Dh); U+E002 (02h, 0Dh, 9Eh); "
            "U+E003 (03h, 0Eh, 9Fh), which the issue's code page has");
}

// Writes the tables in order of index, as the map keeps them. The source goes between single
// quotes as it is, so a Windows path keeps its backslashes, but a name with a single quote in it
// would break the manifest.
std::string ManifestFor(const std::map<int, std::pair<std::string, std::string>>& entries) {
  std::string text;
  for (const auto& [index, source] : entries) {
    text += "[[entry]]\nindex = " + std::to_string(index) + "\nkind = \"" + source.first +
            "\"\nsource = '" + source.second + "'\n";  // a literal string: no escapes
  }
  return text;
}

std::string Repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

TEST(Manifest, ErrorsNameTheManifestAndTheFault) {
  std::map<int, std::pair<std::string, std::string>> all;
  for (int i = 0; i < 61; ++i) all[i] = {"raw", "x.bin"};
  // Leaves 60 tables, so that one appended by a case is "[[entry]] number 61" in the messages,
  // which count from 1.
  auto without = [&](int i) {
    auto some = all;
    some.erase(i);
    return ManifestFor(some);
  };
  // Each message is only the start of what is expected, which leaves the wording of a syntax error
  // to the TOML parser. The guard counts dots wherever they stand, even in a comment: 4,097 are
  // refused, while a key with 4,096 passes and fails later as an unknown key.
  const std::pair<std::string, std::string> cases[] = {
      {"[[entry]\n", "m.toml:1:9: "},
      {without(12), "m.toml: entry 12 is missing"},
      {ManifestFor(all) + "[[entry]]\nindex = 3\nkind = \"raw\"\nsource = \"y\"\n",
       "m.toml: entry 3 is named twice"},
      {without(0) + "[[entry]]\nindex = 0\nkind = \"pic\"\nsource = \"y\"\n",
       "m.toml: [[entry]] number 61: kind \"pic\" is none of picture, buttonbar, font, article, "
       "raw"},
      {without(7) + "[[entry]]\nindex = 7\nkind = \"picture\"\nsource = \"y\"\n",
       "m.toml: [[entry]] number 61: entry 7 holds a article, not a picture"},
      {"[[entry]]\nindex = 61\nkind = \"raw\"\nsource = \"y\"\n",
       "m.toml: [[entry]] number 1: index 61 is not one of 0-60"},
      {"[[entry]]\nindex = 1\nkind = \"raw\"\n", "m.toml: [[entry]] number 1: no \"source\""},
      {"# nothing\n", "m.toml: no [[entry]] tables"},
      {"[[entry]]\nindex = 5.0\nkind = \"raw\"\nsource = \"y\"\n",
       "m.toml: [[entry]] number 1: no integer \"index\""},
      {"[[entry]]\nindex = 5\nkind = \"raw\"\nsource = \"x.bin\\u0000.txt\"\n",
       "m.toml: [[entry]] number 1: the source's name holds a NUL character"},
      // Keys deep enough to overflow the parser's recursion, however the strings before them
      // end: a multi-line string whose text ends in its quote once stopped a guard that
      // skipped strings, and the key reached the parser.
      {"[" + Repeated("a.", 50000) + "b]\n", "m.toml: more than 4,096 dots"},
      {"s = '''a''''\nx" + Repeated(".x", 50000) + " = 1\n", "m.toml: more than 4,096 dots"},
      {"s = \"\"\"a\"\"\"\"\nx" + Repeated(".x", 50000) + " = 1\n", "m.toml: more than 4,096"},
      {"# " + Repeated(".", 4097) + "\n", "m.toml: more than 4,096 dots"},
      // As deep as the guard lets a key be: the parser takes it, and the manifest is refused.
      {"[" + Repeated("a.", 4096) + "b]\n", "m.toml:1: unknown key \"a\" at the top"},
  };
  const std::filesystem::path folder = Folder();
  for (const auto& [text, message] : cases) {
    WriteFileAtomically(folder / "m.toml", text);
    const std::string error = ErrorOf([&] { ReadManifest(folder / "m.toml"); });
    // What stands before the manifest's name must be its folder with the separator, so the error
    // gives the full path.
    EXPECT_EQ(error.substr(0, error.find("m.toml")), (folder / "").string()) << message;
    EXPECT_EQ(error.substr(0, (folder / message).string().size()), (folder / message).string());
  }
  all[5] = {"raw", Repeated(".", 100) + "x.bin"};  // dots in names are allowed
  const std::string dots = "# " + Repeated(".", 100) + "\nfarewell = '''\n" + Repeated(".", 50) +
                           "\n" + Repeated(".", 50) + "'''\n";
  WriteFileAtomically(folder / "m.toml", dots + ManifestFor(all));
  // Reading succeeds although no source exists yet: ReadManifest checks the manifest alone, and a
  // missing file comes to light only in BuildEntries below.
  EXPECT_EQ(ReadManifest(folder / "m.toml")[5].source, Repeated(".", 100) + "x.bin");
  all[5] = {"raw", "x.bin"};
  WriteFileAtomically(folder / "m.toml", ManifestFor(all));
  EXPECT_EQ(ErrorOf([&] { BuildEntries(folder / "m.toml"); }),
            (folder / "x.bin").string() + ": cannot open");
}

// A folder holding the test issue's entries as raw sources, and a manifest naming them, but for
// one entry whose source the test gives.
std::filesystem::path ManifestWith(int index, const std::string& kind, const std::string& source) {
  // The other 60 entries are sound, so an error from building can come only from the source given.
  // That may be a full path or a name relative to this folder, and the file need not exist until
  // the build.
  const std::filesystem::path folder = Folder();
  const std::vector<Bytes> entries = test::MakeTestEntries();
  std::map<int, std::pair<std::string, std::string>> all;
  for (int i = 0; i < 61; ++i) {
    const std::string name = "e" + std::to_string(i) + ".bin";
    WriteFileAtomically(folder / name, entries[i]);
    all[i] = {"raw", name};
  }
  all[index] = {kind, source};
  WriteFileAtomically(folder / "m.toml", ManifestFor(all));
  return folder / "m.toml";
}

// Zeros shrink to a tiny fraction of their size, so a small file expands past the limit on fonts:
// 5 << 20 is 5,242,880 bytes against 4,194,304.
Bytes GzipOfZeros(size_t count) {
  const std::filesystem::path path = Folder() / "zeros.gz";
  gzFile file = gzopen(path.string().c_str(), "wb");
  const Bytes zeros(count);
  gzwrite(file, zeros.data(), static_cast<unsigned>(zeros.size()));
  gzclose(file);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Articles of 80-byte lines (78 letters and CR LF), the last one shorter, in UTF-8 sources.
std::string Lines(size_t article_bytes) {
  // The LF becomes CR LF on conversion, so 78 letters make 80 bytes. Lines(65536) gives 819 lines
  // (65,520 bytes) and 16 letters, one byte more than an article holds.
  std::string text;
  for (; article_bytes >= 80; article_bytes -= 80) text += std::string(78, 'x') + "\n";
  return text + std::string(article_bytes, 'x');
}

// Every source is held to what its entry may be, so that start-up takes whatever build makes;
// no source is read much past that.
TEST(SourceLimits, EveryKindRefusesWhatStartUpWould) {
  // The sources lie apart from the manifest's folder and are named by full path, as ManifestWith
  // writes its own files for each case.
  const std::filesystem::path dir = Folder();
  const auto file = [&](const std::string& name, const Bytes& bytes) {
    WriteFileAtomically(dir / name, bytes);
    return (dir / name).string();
  };
  const Bytes psf = MakePsf2(/*with_marks=*/true);
  struct Case {
    int index;
    std::string kind, source, message;
  };
  // Sizes are mostly one past a limit: 31,507, 65,536 and 196,606, the last being 3 x 65,535 + 1.
  // huge.txt is also one endless line, yet the size is what gets reported, so it is checked before
  // the text is converted. cut.psf keeps its 32-byte header and 68 bytes of glyphs; cut1.psf is a
  // PSF1 header asking for 16 bytes a glyph, with a single byte behind it.
  std::vector<Case> cases = {
      {0, "raw", file("short.bin", Bytes(100)), "short.bin: 100 bytes, a picture entry has 64,786"},
      {4, "raw", file("bar.bin", Bytes(31507)),
       "bar.bin: more than 31,506 bytes, the most a raw buttonbar entry has"},
      {7, "raw", file("long.bin", Bytes(65536)),
       "long.bin: more than 65,535 bytes, the most a raw article entry has"},
      {7, "article", file("long.txt", Of(Lines(65536))),
       "long.txt: 65,536 bytes in the issue's code page, more than the 65,535 an article holds"},
      {7, "article", file("huge.txt", Bytes(196606, 'x')),
       "huge.txt: more than 196,605 bytes, the most an article source has"},
      {7, "article", dir.string(), ": is a folder"},
      {3, "font", file("bomb.gz", GzipOfZeros(5 << 20)),
       "bomb.gz: expands to more than 4194304 bytes"},
      {3, "font", file("cut.psf", Bytes(psf.begin(), psf.begin() + 100)),
       "cut.psf: the glyphs run past the end of the file"},
      {3, "font", file("cut1.psf", {0x36, 0x04, 0x02, 0x10, 0xAA}),
       "cut1.psf: the glyphs run past the end of the file"},
  };
  // Not every system has such a file; without one the two cases are left out.
  if (const std::optional<std::string> endless = test::EndlessFile()) {
    cases.push_back({0, "picture", *endless, *endless + ": a device, not a regular file"});
    cases.push_back({3, "font", *endless, *endless + ": a device, not a regular file"});
  }
  for (const auto& [index, kind, source, message] : cases) {
    const std::string error = ErrorOf([&] { BuildEntries(ManifestWith(index, kind, source)); });
    // Only the end is compared, because the path before it differs from run to run.
    EXPECT_TRUE(error.ends_with(message)) << error;
  }
  // The limit itself is allowed: 65,535 bytes go through whole.
  EXPECT_EQ(BuildEntries(ManifestWith(7, "article", file("full.txt", Of(Lines(65535)))))[7].size(),
            65535u);
}

// Text without repeats, so that its stream is longer than the 65,000 bytes the program reads.
TEST(SourceLimits, AStreamTooLongToLoadIsRefusedNamingItsSource) {
  std::string text;
  uint32_t state = 1;
  // 780 lines of 80 letters and CR LF make 63,960 bytes, within the 65,535 of an article, so only
  // the limit on the stream can refuse it.
  for (int line = 0; line < 780; ++line) {
    for (int column = 0; column < 80; ++column) {
      // A linear congruential generator, wrapping at 32 bits, gives the same text on every run and
      // system. The letter is picked from the upper bits because the low ones repeat after short
      // periods.
      state = state * 1103515245 + 12345;
      text += "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[(state >> 16) % 62];
    }
    text += '\n';
  }
  const std::filesystem::path manifest = ManifestWith(7, "article", "noise.txt");
  // The manifest names the source relative to its own folder, so the file has to be put there
  // before the build.
  WriteFileAtomically(manifest.parent_path() / "noise.txt", text);
  const std::string error = ErrorOf([&] { BuildIssueFromManifest(manifest); });
  // The compressed size in the middle is left unchecked, so that the test does not hang on how
  // well the encoder packs.
  EXPECT_EQ(error.substr(0, error.find(" compresses to ")),
            (manifest.parent_path() / "noise.txt").string() + ": entry 7");
  EXPECT_TRUE(error.ends_with("bytes, more than the 65,000 the program reads of an entry"))
      << error;
}

// An issue with texts that only raw bytes can carry, taken apart and built again.
TEST(Extract, ThenBuildGivesBackEveryEntry) {
  // Entries 8, 9 and 5 are made awkward: a text with a lone LF and a control byte, an empty entry,
  // and a picture with a changed header. Extract has to fall back on raw bytes where a converted
  // source would not give back the same entry, which is why 8 and 5 appear as .bin below.
  std::vector<Bytes> entries = test::MakeTestEntries();
  entries[8] = Of("lone\nLF and \x01 control");
  entries[9] = {};
  entries[5][0] = 7;  // a picture header that is not the issue's own
  const Bytes file = test::BuildIssueFile(entries);
  for (const bool raw : {false, true}) {
    const std::filesystem::path folder = Folder() / "out";
    // With raw set every entry is written as its bytes; otherwise what can be converted becomes
    // .txt or .png. Both ways must rebuild to the same 61 entries.
    ExtractIssue(file, "i.exe", folder, raw);
    const SlotEntries rebuilt = BuildEntries(folder / "manifest.toml");
    ASSERT_EQ(rebuilt.size(), 61u);
    for (int i = 0; i < 61; ++i) EXPECT_EQ(rebuilt.at(i), entries[i]) << i << (raw ? " raw" : "");
    // Named after the label that opens each in the tree, but with --raw; the intro's pictures
    // and the font by number.
    const std::vector<std::string> names =
        raw ? std::vector<std::string>{"007.bin", "008.bin", "000.bin", "005.bin", "003.bin"}
            : std::vector<std::string>{"007-ha-halandzsa-ha-nem.txt", "008-ket-eset-lehetseges.bin",
                                       "000.png", "005-pelko-lemezujsag.bin", "003.bin"};
    for (const std::string& name : names)
      EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    // Cleared so that files of this round cannot satisfy the next round's checks.
    std::filesystem::remove_all(folder);
  }
}

TEST(Extract, RefusesADamagedFile) {
  const Bytes whole = test::BuildIssueFile(test::MakeTestEntries());
  // The missing 30 bytes come off the end, where the stream of the last entry lies, so the error
  // names entry 60.
  const Bytes file(whole.begin(), whole.end() - 30);
  const std::filesystem::path folder = Folder() / "out";
  EXPECT_EQ(ErrorOf([&] { ExtractIssue(file, "i.exe", folder, false); }),
            "i.exe: entry 60: stream runs past the end of the issue");
  // A manifest left behind would make a failed extract look complete.
  EXPECT_FALSE(std::filesystem::exists(folder / "manifest.toml"));
}

}  // namespace
}  // namespace pelko::issue
