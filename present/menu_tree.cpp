// The MenuTree: the eight menus, packed at compile time into one block of
// MenuRecords. Texts are bytes of the code page (Hungarian letters as escapes).
#include "present/menu_tree.h"

#include <array>
#include <cstddef>

#include "overlay/overlay.h"
#include "present/menu.h"

namespace pelko {
namespace {

// For a sub-menu the argument is written here as the target's record number (1-8); the
// packing turns it into that record's position in the block.
struct TreeItem {
  uint16_t x;
  uint16_t y;
  const char* label;
  MenuAction action;
  // The entry for ViewPicture or ArticleReader. RunMenu leaves on kActionBack before using the
  // argument, so 0 merely fills the place.
  uint16_t argument;
};

struct TreeRecord {
  // One colour for the whole menu: DisplayMenu sets it before drawing the title and the labels.
  uint8_t text_colour;
  EntryIndex picture;
  uint16_t title_x;
  uint16_t title_y;
  // May be empty, as in records 4 and 6; its NUL still takes a byte in the block.
  const char* title;
  // Views one of the arrays below, so records can differ in length. Past 20 items, AddItem would
  // draw the label but give it no hotspot.
  std::span<const TreeItem> items;
};

constexpr uint8_t kWhite = 15;
constexpr uint8_t kLightGreen = 10;

// Shared by the seven sub-menus: it ends the nested RunMenu, and the menu that opened it is
// rebuilt.
constexpr TreeItem kBack = {300, 180, "<<", kActionBack, 0};

// A hex escape swallows every hex digit after it, so a label is split where such a letter follows:
// "\x93" "d" stays two characters, while "\x93d" would be one escape. The last item has the same
// action as kBack, but here it ends the outermost RunMenu.
constexpr TreeItem kTopItems[] = {
    {96, 50, "Mi ez az eg\x82sz ?", kActionSubMenu, 2},
    {107, 75, "A humor rovat", kActionSubMenu, 3},
    {116, 100,
     "Kim\x96vel\x93"
     "d\x82s",
     kActionSubMenu, 8},
    {116, 170, "Exit to DOS", kActionBack, 0},
};

constexpr TreeItem kWhatIsItItems[] = {
    {8, 145, "Anat\xA2mia - 1", kActionPicture, 34},
    {114, 145, "Anat\xA2mia - 2", kActionPicture, 32},
    {220, 145, "Anat\xA2mia - 3", kActionPicture, 33},
    {24, 75, "K.V.", kActionArticle, 26},
    {104, 75, "DoRix", kActionArticle, 28},
    {200, 75, "QOF", kActionArticle, 30},
    {272, 75, "RTQ", kActionArticle, 27},
    {114, 110, "A programr\xA2l", kActionArticle, 31},
    {64, 40, "Mi\x82rt pont Pelko ?", kActionArticle, 29},
    kBack,
};

// The sub-menu numbers 5, 4, 7 and 6 are places in kRecords, counted from 1: reordering the
// records means changing them here too.
constexpr TreeItem kHumourItems[] = {
    {80, 80, "QOFes kis t\x94rt\x82netek", kActionSubMenu, 5},
    {76, 100,
     "Nyelv\x82"
     "ben \x82l a QOFzet",
     kActionSubMenu, 4},
    {120, 120, "R\x82gi QOFek", kActionSubMenu, 7},
    {128, 140, "QOFtelen", kActionSubMenu, 6},
    {60, 35, "Suliba j\xA0rni QOF, de j\xA2 !", kActionArticle, 35},
    kBack,
};

constexpr TreeItem kLanguageItems[] = {
    {5, 180, "Ha halandzsa, ha nem ...", kActionArticle, 7},
    {5, 80, "Kis f\xA0z\xA0s", kActionArticle, 11},
    {5, 100, "Borland Roland", kActionArticle, 12},
    {5, 60, "Nyelvi j\xA0t\x82kok", kActionArticle, 13},
    {85, 80, "Pumli", kActionArticle, 60},
    {5, 120, "Versel\x82s az oviban", kActionArticle, 22},
    {5, 160, "Sz\xA0m\xA1t\xA2g\x82pes SUM\x8FKol\xA0s", kActionArticle, 23},
    {5, 140, "K\x82pzelt verselemz\x82s", kActionArticle, 24},
    kBack,
};

constexpr TreeItem kStoriesItems[] = {
    {32, 120, "QOF, piroska", kActionArticle, 14},
    {52, 140, "Zirk\xA2 Bendeg\xA3z - a K\xA0rp\xA0tokr\xA2l", kActionArticle, 15},
    {210, 100, "Korpa", kActionArticle, 16},
    {136, 120, "M\xA0lker (visszafel\x82)", kActionArticle, 17},
    {88, 80, "Menza - Hands up !", kActionArticle, 18},
    {84, 160, "Furk\xA2\x82k k\x82t \x82lete", kActionArticle, 19},
    {66, 100, "Vissza a m\xA3ltba !", kActionArticle, 20},
    kBack,
};

constexpr TreeItem kWitlessItems[] = {
    {80, 135, "L\x82lekdr\xA0mai t\x94rt\x82net", kActionArticle, 48},
    {172, 80, "Kozmikus novella", kActionArticle, 49},
    {72, 155, "Az 'U' billenty\x96 esete", kActionArticle, 50},
    {196, 60, "Viccecsk\x82k", kActionArticle, 51},
    {160, 100, "K\x94zlem\x82ny / Fantasy", kActionArticle, 52},
    {208, 40, "K\x82kf\x82ny", kActionArticle, 53},
    {64, 175, "Durbincs Tivadar \x82s \x82lete", kActionArticle, 54},
    kBack,
};

constexpr TreeItem kOldItems[] = {
    {112, 30, "DinoszaOROSZ", kActionArticle, 39},
    {128, 50, "Graffiti", kActionArticle, 40},
    {92, 170, "S\xA0rga parizel ...", kActionArticle, 41},
    {124, 90, "Felv\x82teli", kActionArticle, 42},
    {116, 110, "Jegyz\x93k\x94nyv", kActionArticle, 43},
    {96, 130, "Minim\xA0l illemtan", kActionArticle, 44},
    {108, 150, "K\x94r\x81l m\x82ny s.", kActionArticle, 45},
    {112, 70, "Cs\x94rg\x93ssipka", kActionArticle, 46},
    kBack,
};

// The back item may stand anywhere: order matters only where rectangles overlap, since FindHotspot
// takes the first match.
constexpr TreeItem kCultureItems[] = {
    kBack,
    {10, 40, "Zenek\xA2pia", kActionArticle, 9},
    {10, 120, "Rahifume ...", kActionArticle, 47},
    {10, 80, "SzarWars", kActionArticle, 55},
    {10, 100, "Enterprise", kActionArticle, 56},
    {10, 60, "Agy utaz\xA0s", kActionArticle, 21},
    {10, 140, "Chilly stars ***", kActionArticle, 59},
    {10, 160, "K\x82t eset lehets\x82ges", kActionArticle, 8},
};

// Records 1 to 8, in block order.
constexpr TreeRecord kRecords[] = {
    {kWhite, 5, 8, 5, "PELKO lemez\xA3js\xA0g (-szer\x96s\x82g)", kTopItems},
    {kWhite, 25, 96, 5, "H\x8FT EZ MEG MI ?!", kWhatIsItItems},
    {kWhite, 10, 76, 2, "Ez itten a HUMOR rovat", kHumourItems},
    {kLightGreen, 6, 10, 1, "", kLanguageItems},
    {kWhite, 58, 80, 2, "QOFes kis t\x94rt\x82netek", kStoriesItems},
    {kWhite, 36, 10, 1, "", kWitlessItems},
    {kWhite, 37, 120, 5, "R\x82gi QOFek", kOldItems},
    {kWhite, 57, 108, 2,
     "Kim\x96vel\x93"
     "d\x82s !",
     kCultureItems},
};
constexpr size_t kRecordCount = std::size(kRecords);

// Counts in a loop because std::strlen is not constexpr. "<<" gives 3.
constexpr size_t TextBytes(const char* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n + 1;  // with the NUL
}

// Colour, picture, title x and y, the title, the items, the end mark.
constexpr size_t RecordBytes(const TreeRecord& record) {
  // These sizes must follow what PackTree writes, field by field. The first record has 7 bytes
  // before its title, 29 for the title and 2 for the end mark, 38 in all.
  size_t bytes = 1 + 2 + 2 + 2 + TextBytes(record.title) + 2;
  // kBack takes 2 + 2 + 3 + 1 + 2 = 10 bytes. The four top items take 24 + 21 + 19 + 19 = 83,
  // which makes the first record 121 bytes long.
  for (const TreeItem& item : record.items) bytes += 2 + 2 + TextBytes(item.label) + 1 + 2;
  return bytes;
}

// A running sum: each record starts where the one before it ends, so the first is at 0 and the
// second at 121.
constexpr std::array<uint16_t, kRecordCount> RecordPositions() {
  std::array<uint16_t, kRecordCount> positions{};
  size_t position = 0;
  for (size_t i = 0; i < kRecordCount; ++i) {
    // An item's argument has 16 bits, so each record must start below 65,536; the cast would drop
    // any higher bits.
    positions[i] = static_cast<uint16_t>(position);
    position += RecordBytes(kRecords[i]);
  }
  return positions;
}

// Needed apart from the packing, because the array's size is part of the type Block.
constexpr size_t BlockBytes() {
  size_t bytes = 0;
  for (const TreeRecord& record : kRecords) bytes += RecordBytes(record);
  return bytes;
}

using Block = std::array<uint8_t, BlockBytes()>;

// Appends to a block it does not own. Writing more than RecordBytes counted would index past the
// array, which stops the compile-time evaluation with an error; writing less would leave zeros at
// the end.
struct BlockWriter {
  Block& block;
  size_t at = 0;

  constexpr void Byte(uint8_t value) { block[at++] = value; }
  // Low byte first: 300 becomes 0x2C, 0x01.
  constexpr void Word(uint16_t value) {
    Byte(static_cast<uint8_t>(value & 0xFF));
    Byte(static_cast<uint8_t>(value >> 8));
  }
  constexpr void Text(const char* text) {
    // Where char is signed, the accented letters are negative; the cast gives back the code page
    // byte, 0x82 as 130.
    for (; *text != 0; ++text) Byte(static_cast<uint8_t>(*text));
    Byte(0);
  }
};

constexpr Block PackTree() {
  Block block{};
  BlockWriter out{block};
  // All positions are known before the first byte is written, since the top menu points forward to
  // records not yet packed.
  constexpr auto kPositions = RecordPositions();
  for (const TreeRecord& record : kRecords) {
    out.Byte(record.text_colour);
    out.Word(record.picture);
    out.Word(record.title_x);
    out.Word(record.title_y);
    out.Text(record.title);
    for (const TreeItem& item : record.items) {
      out.Word(item.x);
      out.Word(item.y);
      out.Text(item.label);
      out.Byte(item.action);
      // Record numbers start at 1 and the array at 0: the first top item's argument 2 reads
      // kPositions[1] and is stored as 121, which RunMenu takes as a position.
      out.Word(item.action == kActionSubMenu ? kPositions[item.argument - 1] : item.argument);
    }
    // Stands where a further item's x would begin, so no item may have this value as its x.
    out.Word(kMenuEndMark);
  }
  return block;
}

constexpr Block kBlock = PackTree();
// RunMenu opens records by position, so the top menu has to stay first in kRecords.
static_assert(RecordPositions()[0] == kTopMenuPosition);

}  // namespace

// The span views a constant that lasts as long as the program, so a caller may keep it and has
// nothing to free.
std::span<const uint8_t> MenuTreeBlock() {
  return kBlock;
}

}  // namespace pelko
