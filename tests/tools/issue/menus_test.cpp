// An issue's own menus in the manifest: they build into a tree that the program serves, every bad
// tree is refused by build at its manifest line with the same reason that start-up gives, and
// extract writes them back as tables that build the same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "issue_format/menu_records.h"
#include "issue_format/overlay_layout.h"
#include "tests/support/test_issue.h"
#include "tests/tools/issue/error_of.h"
#include "tests/tools/issue/start_up_damage.h"
#include "tools/issue/file/issue_checks.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/manifest/extract.h"
#include "tools/issue/manifest/manifest.h"
#include "tools/issue/manifest/manifest_menus.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

// The manifest texts below write these slots as plain 100 and 120, so a change here has to be made
// there too.
constexpr int kArticleSlot = 100, kPictureSlot = 120;

// The test issue's program entries, an article in slot 100 and a picture in slot 120, as raw
// sources; the manifest's own lines (menus) follow the entries.
const std::vector<std::pair<int, int>>& Sources() {
  // Each pair is the slot and then the index into the test entries: {100, 7} puts test entry 7 in
  // slot 100.
  static const std::vector<std::pair<int, int>> sources = {
      {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {38, 38}, {kArticleSlot, 7}, {kPictureSlot, 5}};
  return sources;
}

// Writes every source beside the manifest, because the entries name them by bare file name. The
// menus go last, which lets the tests work out their line numbers from the number of entries.
std::filesystem::path ManifestFile(const std::string& menus) {
  const std::filesystem::path folder = test::WriteTempFile({}, "x").parent_path();
  const std::vector<Bytes> entries = test::MakeTestEntries();
  std::string text;
  for (const auto& [slot, test_entry] : Sources()) {
    const std::string name = std::to_string(slot) + ".bin";
    WriteFileAtomically(folder / name, entries[test_entry]);
    // These are exactly four lines for each entry. FirstMenuLine counts on that, so a line added
    // here must be added to its factor as well.
    text += "[[entry]]\nindex = " + std::to_string(slot) + "\nkind = \"raw\"\nsource = \"" + name +
            "\"\n";
  }
  // The temporary stream closes at the end of this statement, so the manifest is complete before
  // its path is returned.
  std::ofstream(folder / "m.toml") << text << menus;
  return folder / "m.toml";
}

// The lines before the menus: four for each entry.
size_t FirstMenuLine() {
  return 4 * Sources().size() + 1;
}

// The first three items leave out their place and the fourth gives one, so both automatic and
// explicit layout are covered. Only the second menu sets a colour, which leaves the first to show
// the default.
const std::string kTop =
    "[[menu]]\nid = \"top\"\npicture = 120\ntitle = \"Saját\"\n"
    "[[menu.item]]\nlabel = \"Olvass\"\narticle = 100\n"
    "[[menu.item]]\nlabel = \"Nézz\"\npicture = 120\n"
    "[[menu.item]]\nlabel = \"Tovább\"\nmenu = \"more\"\n"
    "[[menu.item]]\nlabel = \"Kilépés\"\nat = [20, 170]\nback = true\n"
    "[[menu]]\nid = \"more\"\npicture = 120\ncolour = 10\n"
    "[[menu.item]]\nlabel = \"<<\"\nback = true\n";

test::Bytes Built(const std::filesystem::path& manifest) {
  return BuildIssueFromManifest(manifest);
}

TEST(ManifestMenus, BuildTheTreeThatTheProgramServesWithLabelsLaidOut) {
  const test::Bytes file = Built(ManifestFile(kTop));
  std::vector<uint8_t> tree;
  ASSERT_EQ(StartUpDamage(file, &tree), "");
  EXPECT_TRUE(VerifyIssue(file).damage.empty());
  EXPECT_TRUE(VerifyIssue(file).notes.empty());
  EXPECT_EQ(UsedSlotCount(file), ReadIssueFile(file).entries.size());
  const std::vector<menutree::MenuRecord> records = menutree::ReadMenuRecords(tree);
  ASSERT_EQ(records.size(), 2u);
  // The title is stored in the issue's code page, where "á" is the single byte A0 rather than
  // UTF-8's two. The escape ends before "t", which is no hex digit.
  EXPECT_EQ(records[0].title, "Saj\xA0t");
  EXPECT_EQ(records[0].title_x, 8);
  EXPECT_EQ(records[0].text_colour, 15);
  // Centred, one every 20 rows from row 40; a back item placed where it is put; the other
  // menu's automatic back item with its frame ending at column 316, at row 180.
  using Spot = std::pair<uint16_t, uint16_t>;
  const auto at = [](const menutree::ItemRecord& item) { return Spot(item.x, item.y); };
  // Centring counts 8 pixels for each character: "Olvass" is 48 wide, and (320 - 48) / 2 = 136.
  // "Nézz" is 32 wide and gives 144; counting its five UTF-8 bytes would give 140.
  EXPECT_EQ(at(records[0].items[0]), (Spot{136, 40}));
  EXPECT_EQ(at(records[0].items[1]), (Spot{144, 60}));
  EXPECT_EQ(at(records[0].items[2]), (Spot{136, 80}));
  EXPECT_EQ(at(records[0].items[3]), (Spot{20, 170}));
  // A sub-menu item refers to its target by the record's position in the tree, not by the menu's
  // number or id.
  EXPECT_EQ(records[0].items[2].argument, records[1].position);
  EXPECT_EQ(records[1].text_colour, 10);
  EXPECT_EQ(at(records[1].items[0]), (Spot{300, 180}));
  // The first "511" followed by a tab must also be the last one that starts a line, so the listing
  // has one row for that slot. With no such row the left side is npos and the right side 0, and
  // the check fails.
  EXPECT_EQ(ListIssue(file, "f").find("511\t"), ListIssue(file, "f").rfind("\n511\t") + 1);
  EXPECT_NE(ListIssue(file, "f").find("\tmenutree\n"), std::string::npos);
}

// Each bad tree, as manifest lines after the top menu's first line and item, with the line (from
// the menus' first) and the place build names, and the reason both build and start-up give (or
// build's, in the author's words, and then start-up's).
struct BadTree {
  std::string menus;
  // Counted from 1 at the menus' first line; 0 means that only the end of the error is checked.
  size_t line;
  std::string place;
  std::string reason;
  // Members are initialised in the order of declaration, so this default can copy the reason only
  // while it stays below it.
  std::string start_up_reason = reason;
};

TEST(ManifestMenus, BuildAndStartUpRefuseEachBadTreeWithTheSameReason) {
  const std::string top = "[[menu]]\nid = \"top\"\npicture = 120\n";
  const std::string item = "[[menu.item]]\nlabel = \"Ok\"\nback = true\n";
  std::string many, chain, lower;
  for (int i = 0; i < 21; ++i) many += item;
  for (int i = 0; i < 9; ++i) lower += "[[menu.item]]\nlabel = \"Row\"\narticle = 100\n";
  // Menus m0 to m16 each open the next, so m16 is the seventeenth open at once, one over the
  // limit.
  for (int i = 0; i < 17; ++i) {
    chain += "[[menu]]\nid = \"m" + std::to_string(i) + "\"\npicture = 120\n[[menu.item]]\n" +
             "label = \"On\"\nmenu = \"m" + std::to_string(i + 1) + "\"\n";
  }
  // The item in m16 names m17, so this menu must exist; otherwise build would refuse the unknown
  // id instead of the depth.
  chain += "[[menu]]\nid = \"m17\"\npicture = 120\n" + item;
  // The widths follow from 8 pixels a character: "Wide" at 300 would end at 332. A fault of one
  // item is reported at that item's line, a fault of the whole menu at the menu's own. Build names
  // a looping menu by its id, while start-up knows only its position, hence the second reason in
  // those cases.
  const std::vector<BadTree> cases = {
      {top + "[[menu.item]]\nlabel = \"Wide\"\nat = [300, 40]\nback = true\n", 4,
       "menu \"top\", item 1", "label runs past column 319"},
      {top + "[[menu.item]]\nlabel = \"Low\"\nat = [20, 190]\nback = true\n", 4,
       "menu \"top\", item 1", "label below row 183"},
      {top + lower, 28, "menu \"top\", item 9", "label below row 183"},
      {top + many, 1, "menu \"top\"", "21 items, at most 20"},
      {top + "title = \"Long\"\ntitle_at = [300, 5]\n" + item, 1, "menu \"top\"",
       "title runs past column 320"},
      {top + "[[menu.item]]\nlabel = \"Gone\"\narticle = 9\n", 4, "menu \"top\", item 1",
       "article entry 9 is not in the issue"},
      {top + "[[menu.item]]\nlabel = \"Again\"\nmenu = \"top\"\n", 4, "menu \"top\", item 1",
       "menu \"top\" opens itself through \"top\"", "sub-menu at 0 is already open above it"},
      {top + "[[menu.item]]\nlabel = \"On\"\nmenu = \"a\"\n[[menu]]\nid = \"a\"\npicture = 120\n" +
           "[[menu.item]]\nlabel = \"Up\"\nmenu = \"top\"\n",
       10, "menu \"a\", item 1", "menu \"top\" opens itself through \"a\"",
       "sub-menu at 0 is already open above it"},
      {chain, 0, "", "sub-menu would be menu 17 open at once, at most 16"},
  };
  for (const BadTree& bad : cases) {
    SCOPED_TRACE(bad.reason);
    const std::filesystem::path manifest = ManifestFile(bad.menus);
    const std::string error = ErrorOf([&] { Built(manifest); });
    if (bad.line > 0) {
      EXPECT_EQ(error, manifest.string() + ":" + std::to_string(FirstMenuLine() + bad.line - 1) +
                           ": " + bad.place + ": " + bad.reason);
    } else {
      EXPECT_TRUE(error.ends_with(": " + bad.reason)) << error;
    }
    // The same menus packed without the check, as a file that start-up then refuses.
    const Manifest read = ReadWholeManifest(manifest);
    SlotEntries entries;
    for (const auto& [slot, test_entry] : Sources())
      entries[slot] = test::MakeTestEntries()[test_entry];
    // Packing the menus directly goes round the refusal that build has just given, so the bad tree
    // reaches the file.
    entries[kMenuTreeSlot] = PackMenus(read.menus, "m").block;
    const test::Bytes file = BuildIssueInSlots(entries);
    const std::string damage = StartUpDamage(file);
    // verify finds the same damage.
    const Findings findings = VerifyIssue(file);
    // Stops the test here if the list is empty, before its first element is read.
    ASSERT_EQ(findings.damage.size(), 1u);
    EXPECT_EQ("Overlay hiba #2. (" + findings.damage[0] + ")\n", damage);
    // The record's position varies from case to case, so only the text on either side of it is
    // compared.
    EXPECT_TRUE(damage.starts_with("Overlay hiba #2. (menu tree: record at ")) << damage;
    EXPECT_TRUE(damage.ends_with(": " + bad.start_up_reason + ")\n")) << damage;
  }
}

TEST(ManifestMenus, MistakesInTheTablesNameTheLine) {
  const size_t first = FirstMenuLine();
  // An expected text that begins with a line number pins the line; the others check the message
  // alone. Items begin three lines after their menu, so the first is at first + 3 and its label at
  // first + 4. In the "€" case the column is 10, because the label's opening quote stands in
  // column 9. The last two cases use one entry as both article and picture, and the error also
  // names the line of the other use.
  const std::pair<std::string, std::string> cases[] = {
      {"[[menu]]\npicture = 120\n", ":" + std::to_string(first) + ": no \"id\" string"},
      {"[[menu]]\nid = \"a\"\npicture = 120\n", ": menu \"a\" has no [[menu.item]]"},
      {"[[menu]]\nid = \"a\"\npicture = 600\n[[menu.item]]\nlabel = \"x\"\nback = true\n",
       ": \"picture\" must be an integer from 0 to 509"},
      {"[[menu]]\nid = \"a\"\npicture = 120\n[[menu.item]]\nlabel = \"x\"\n",
       ":" + std::to_string(first + 3) +
           ": an item needs exactly one of menu, article, picture, back"},
      {"[[menu]]\nid = \"a\"\npicture = 120\n[[menu.item]]\nlabel = \"x\"\nmenu = \"b\"\n",
       ":" + std::to_string(first + 3) + ": no menu has the id \"b\""},
      {"[[menu]]\nid = \"a\"\npicture = 120\n[[menu.item]]\nlabel = \"x\"\nat = [1]\nback = true\n",
       ": \"at\" must be [x, y] in screen pixels or \"auto\""},
      {"[[menu]]\nid = \"a\"\npicture = 120\n[[menu.item]]\nlabel = \"€\"\nback = true\n",
       ":" + std::to_string(first + 4) +
           ":10: U+20AC \"€\" is not in the issue's code page; code page 858 has it"},
      {"[[menu]]\nid = \"a\"\npicture = 120\n[[menu.item]]\nlabel = \"x\"\narticle = 4\n",
       ": entry 4 is a buttonbar, but the menus open it as an article"},
      {"[[menu]]\nid = \"a\"\npicture = 120\n[[menu.item]]\nlabel = \"x\"\npicture = 100\n"
       "[[menu.item]]\nlabel = \"y\"\narticle = 100\n",
       ":" + std::to_string(first + 6) +
           ": menu \"a\", item 2: entry 100 is opened here as an article and as a picture at "
           "line " +
           std::to_string(first + 3) + " (menu \"a\", item 1)"},
      {"[[menu]]\nid = \"a\"\npicture = 120\n[[menu.item]]\nlabel = \"x\"\narticle = 120\n",
       ":" + std::to_string(first + 3) +
           ": menu \"a\", item 1: entry 120 is opened here as an article and as a picture at "
           "line " +
           std::to_string(first) + " (menu \"a\")"},
  };
  for (const auto& [menus, message] : cases) {
    const std::filesystem::path manifest = ManifestFile(menus);
    const std::string error = ErrorOf([&] { Built(manifest); });
    // The path and the message are checked separately, because some expected texts leave out the
    // line between them.
    EXPECT_TRUE(error.starts_with(manifest.string()) && error.ends_with(message))
        << error << "\nwanted: " << message;
  }
}

TEST(ManifestMenus, ExtractWritesThemBackAsTablesThatBuildTheSameIssue) {
  const std::string farewell = "farewell = \"Viszlát!\\n═══\"\n";
  // Written without menus first, then rewritten at the same path, so that the sources beside it
  // are still found.
  const std::filesystem::path manifest = ManifestFile("");
  std::string text;
  {
    std::ifstream in(manifest);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The farewell has to come first: in TOML a key after an [[entry]] header would belong to that
  // entry.
  std::ofstream(manifest) << farewell << text << kTop;
  const test::Bytes file = Built(manifest);
  const std::filesystem::path folder = test::WriteTempFile({}, "x").parent_path() / "out";
  ExtractIssue(file, "f", folder, /*raw=*/false);
  std::ifstream in(folder / "manifest.toml");
  const std::string written{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(written.find("[[menu]]"), std::string::npos);
  // TOML drops a line end directly after the opening quotes, so the value still begins with
  // "Viszlát".
  EXPECT_NE(written.find("farewell = \"\"\"\nViszlát!\n═══\"\"\""), std::string::npos) << written;
  // Sources are named after the labels of the issue's own tree: the article's item, the top
  // menu's title for its picture.
  EXPECT_NE(written.find("source = \"100-olvass.txt\""), std::string::npos) << written;
  // The accent of "Saját" is dropped and its capital lowered for the file name.
  EXPECT_NE(written.find("source = \"120-sajat.png\""), std::string::npos) << written;
  // Extract wrote text and PNG sources rather than raw ones, so equality here covers encoding them
  // again as well as the menus.
  EXPECT_EQ(Built(folder / "manifest.toml"), file);
}

}  // namespace
}  // namespace pelko::issue
