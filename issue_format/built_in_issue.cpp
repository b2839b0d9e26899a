// The menu tree and the farewell text that the program carries for every issue without its own:
// the eight menus of the demo issue, written here in UTF-8 and packed into the issue's code page
// once, on first use.
#include "issue_format/built_in_issue.h"

#include <iterator>
#include <string_view>

#include "charset/code_pages.h"
#include "charset/issue_text.h"

namespace pelko {

// Turns tables of Hungarian menus into menu records and a packed block, and carries text from the
// issue's own code page into another. The tables name sub-menus by record number; EncodedRecords
// encodes the text, has the positions computed and puts them in place of those numbers.
// BuiltInMenuTree packs what BuiltInMenuRecords holds, so the two agree. ProgramTextIn works byte
// for byte: the result is as long as the text, bytes below 0x80 stay, and a letter that the target
// page lacks becomes a near one or '?'.
std::vector<uint8_t> ProgramTextIn(std::span<const uint8_t> text, int code_page) {
  const charset::CodePage& own = charset::IssueCodePage();
  const charset::CodePage& page = charset::IssueTextPage(code_page);
  std::vector<uint8_t> bytes(text.begin(), text.end());
  if (&page == &own) return bytes;
  for (uint8_t& byte : bytes) {
    if (byte < 0x80) continue;
    const char32_t c = own[byte];
    const char32_t nearest = c == U'ő'   ? U'ö'
                             : c == U'ű' ? U'ü'
                             : c == U'Ő' ? U'Ö'
                             : c == U'Ű' ? U'Ü'
                                         : c;
    // The plain ö replaces ő only where the page lacks ő. Where the page has neither, '?' fills
    // the byte, so no later byte moves.
    byte = charset::EncodeChar(charset::EncodeChar(c, page) ? c : nearest, page).value_or('?');
  }
  return bytes;
}

}  // namespace pelko

namespace pelko::menutree {
namespace {

// For a sub-menu the argument is written here as the target's record number (1-8); the
// packing turns it into that record's position in the block.
struct TreeItem {
  uint16_t x;
  uint16_t y;
  // Still UTF-8, so its size is not the label's final length: ő takes two bytes here and one once
  // encoded.
  std::u8string_view label;
  MenuAction action;
  uint16_t argument;
};

struct TreeRecord {
  uint8_t text_colour;
  uint16_t picture;
  uint16_t title_x;
  uint16_t title_y;
  std::u8string_view title;
  std::span<const TreeItem> items;
};

constexpr uint8_t kWhite = 15;
constexpr uint8_t kLightGreen = 10;

// A label spans 8 pixels a character, so this one ends at 300 + 2 * 8 = 316, within the 319 that a
// checked menu tree must keep to.
constexpr TreeItem kBack = {300, 180, u8"<<", kActionBack, 0};

// There is no kBack here: the last item has the same action under a label of its own.
constexpr TreeItem kTopItems[] = {
    {96, 50, u8"Mi ez az egész ?", kActionSubMenu, 2},
    {107, 75, u8"A humor rovat", kActionSubMenu, 3},
    {116, 100, u8"Kiművelődés", kActionSubMenu, 8},
    {116, 170, u8"Exit to DOS", kActionBack, 0},
};

// The arguments of pictures and articles are issue entry numbers and go into the records
// unchanged.
constexpr TreeItem kWhatIsItItems[] = {
    {8, 145, u8"Anatómia - 1", kActionPicture, 34},
    {114, 145, u8"Anatómia - 2", kActionPicture, 32},
    {220, 145, u8"Anatómia - 3", kActionPicture, 33},
    {24, 75, u8"K.V.", kActionArticle, 26},
    {104, 75, u8"DoRix", kActionArticle, 28},
    {200, 75, u8"QOF", kActionArticle, 30},
    {272, 75, u8"RTQ", kActionArticle, 27},
    {114, 110, u8"A programról", kActionArticle, 31},
    {64, 40, u8"Miért pont Pelko ?", kActionArticle, 29},
    kBack,
};

// Sub-menu numbers follow the order of kRecords: 5, 4, 7 and 6 lead to kStoriesItems,
// kLanguageItems, kOldItems and kWitlessItems. Moving a record there means changing these numbers
// too.
constexpr TreeItem kHumourItems[] = {
    {80, 80, u8"QOFes kis történetek", kActionSubMenu, 5},
    {76, 100, u8"Nyelvében él a QOFzet", kActionSubMenu, 4},
    {120, 120, u8"Régi QOFek", kActionSubMenu, 7},
    {128, 140, u8"QOFtelen", kActionSubMenu, 6},
    {60, 35, u8"Suliba járni QOF, de jó !", kActionArticle, 35},
    kBack,
};

constexpr TreeItem kLanguageItems[] = {
    {5, 180, u8"Ha halandzsa, ha nem ...", kActionArticle, 7},
    {5, 80, u8"Kis fázás", kActionArticle, 11},
    {5, 100, u8"Borland Roland", kActionArticle, 12},
    {5, 60, u8"Nyelvi játékok", kActionArticle, 13},
    {85, 80, u8"Pumli", kActionArticle, 60},
    {5, 120, u8"Verselés az oviban", kActionArticle, 22},
    {5, 160, u8"Számítógépes SUMÁKolás", kActionArticle, 23},
    {5, 140, u8"Képzelt verselemzés", kActionArticle, 24},
    kBack,
};

constexpr TreeItem kStoriesItems[] = {
    {32, 120, u8"QOF, piroska", kActionArticle, 14},
    {52, 140, u8"Zirkó Bendegúz - a Kárpátokról", kActionArticle, 15},
    {210, 100, u8"Korpa", kActionArticle, 16},
    {136, 120, u8"Málker (visszafelé)", kActionArticle, 17},
    {88, 80, u8"Menza - Hands up !", kActionArticle, 18},
    {84, 160, u8"Furkóék két élete", kActionArticle, 19},
    {66, 100, u8"Vissza a múltba !", kActionArticle, 20},
    kBack,
};

constexpr TreeItem kWitlessItems[] = {
    {80, 135, u8"Lélekdrámai történet", kActionArticle, 48},
    {172, 80, u8"Kozmikus novella", kActionArticle, 49},
    {72, 155, u8"Az 'U' billentyű esete", kActionArticle, 50},
    {196, 60, u8"Viccecskék", kActionArticle, 51},
    {160, 100, u8"Közlemény / Fantasy", kActionArticle, 52},
    {208, 40, u8"Kékfény", kActionArticle, 53},
    {64, 175, u8"Durbincs Tivadar és élete", kActionArticle, 54},
    kBack,
};

constexpr TreeItem kOldItems[] = {
    {112, 30, u8"DinoszaOROSZ", kActionArticle, 39},
    {128, 50, u8"Graffiti", kActionArticle, 40},
    {92, 170, u8"Sárga parizel ...", kActionArticle, 41},
    {124, 90, u8"Felvételi", kActionArticle, 42},
    {116, 110, u8"Jegyzőkönyv", kActionArticle, 43},
    {96, 130, u8"Minimál illemtan", kActionArticle, 44},
    {108, 150, u8"Körül mény s.", kActionArticle, 45},
    {112, 70, u8"Csörgőssipka", kActionArticle, 46},
    kBack,
};

constexpr TreeItem kCultureItems[] = {
    kBack,
    {10, 40, u8"Zenekópia", kActionArticle, 9},
    {10, 120, u8"Rahifume ...", kActionArticle, 47},
    {10, 80, u8"SzarWars", kActionArticle, 55},
    {10, 100, u8"Enterprise", kActionArticle, 56},
    {10, 60, u8"Agy utazás", kActionArticle, 21},
    {10, 140, u8"Chilly stars ***", kActionArticle, 59},
    {10, 160, u8"Két eset lehetséges", kActionArticle, 8},
};

// Records 1 to 8, in block order.
constexpr TreeRecord kRecords[] = {
    {kWhite, 5, 8, 5, u8"PELKO lemezújság (-szerűség)", kTopItems},
    {kWhite, 25, 96, 5, u8"HÁT EZ MEG MI ?!", kWhatIsItItems},
    {kWhite, 10, 76, 2, u8"Ez itten a HUMOR rovat", kHumourItems},
    {kLightGreen, 6, 10, 1, u8"", kLanguageItems},
    {kWhite, 58, 80, 2, u8"QOFes kis történetek", kStoriesItems},
    {kWhite, 36, 10, 1, u8"", kWitlessItems},
    {kWhite, 37, 120, 5, u8"Régi QOFek", kOldItems},
    {kWhite, 57, 108, 2, u8"Kiművelődés !", kCultureItems},
};

std::vector<MenuRecord> EncodedRecords() {
  std::vector<MenuRecord> records;
  for (const TreeRecord& tree : kRecords) {
    MenuRecord& record = records.emplace_back();
    record.text_colour = tree.text_colour;
    record.picture = tree.picture;
    record.title_x = tree.title_x;
    record.title_y = tree.title_y;
    record.title = issue_text::Encode(tree.title);
    for (const TreeItem& item : tree.items) {
      record.items.push_back(
          {item.x, item.y, issue_text::Encode(item.label), item.action, item.argument});
    }
  }
  // This has to wait until every title and label is encoded, since a record's place depends on the
  // packed length of the records before it.
  const std::vector<uint16_t> positions = PackedPositions(records);
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].position = positions[i];
    for (ItemRecord& item : records[i].items) {
      // Record numbers start at 1 and the vector at 0: argument 2 takes positions[1], the place of
      // the record with kWhatIsItItems. Testing the action first keeps other arguments, such as
      // the 0 of kBack, from serving as an index.
      if (item.action == kActionSubMenu) item.argument = positions[item.argument - 1];
    }
  }
  return records;
}

}  // namespace

const std::vector<MenuRecord>& BuiltInMenuRecords() {
  // Built on the first call and kept until the program ends, so the reference stays good; C++ runs
  // the initialiser once even if several threads arrive together.
  static const std::vector<MenuRecord> records = EncodedRecords();
  return records;
}

std::span<const uint8_t> BuiltInMenuTree() {
  // The returned span points into this static block, so callers may hold it without owning the
  // bytes.
  static const std::vector<uint8_t> block = PackMenuRecords(BuiltInMenuRecords());
  return block;
}

}  // namespace pelko::menutree
