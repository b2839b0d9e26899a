// One rule for a damaged issue: start-up names the first finding, verify lists every finding
// with that one first, and build's rule on the entries it would write finds the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "issue_format/issue_check.h"
#include "issue_format/little_endian.h"
#include "issue_format/menu_records.h"
#include "issue_format/overlay_layout.h"
#include "tests/support/test_issue.h"
#include "tests/tools/issue/start_up_damage.h"
#include "tools/issue/encoder/lz91_greedy.h"
#include "tools/issue/file/issue_checks.h"
#include "tools/issue/file/issue_file.h"

namespace pelko::issue {
namespace {

constexpr int kArticleSlot = 200, kPictureSlot = 300;

Bytes Text(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// An issue with menus of its own: the program's own entries, an article and a picture far past
// entry 60, a one-menu tree and a farewell text.
SlotEntries OwnTreeEntries() {
  const std::vector<Bytes> test_entries = test::MakeTestEntries();
  SlotEntries entries;
  for (const int i : kProgramEntries) entries[i] = test_entries[i];
  entries[kArticleSlot] = test_entries[7];
  entries[kPictureSlot] = test_entries[5];
  entries[kMenuTreeSlot] =
      menutree::PackMenuRecords({{0,
                                  15,
                                  kPictureSlot,
                                  8,
                                  5,
                                  "Top",
                                  {{20, 40, "Read", 2, kArticleSlot}, {20, 170, "Exit", 0, 0}}}});
  entries[kFarewellTextSlot] = Text("Bye\x01");
  entries[kFarewellTextSlot].push_back(0);
  return entries;
}

SlotEntries BuiltInTreeEntries() {
  SlotEntries entries;
  const std::vector<Bytes> test_entries = test::MakeTestEntries();
  for (size_t i = 0; i < test_entries.size(); ++i) entries[static_cast<int>(i)] = test_entries[i];
  return entries;
}

Bytes FileOf(const SlotEntries& entries) {
  std::vector<Bytes> streams(kDirectorySlots);
  for (const auto& [slot, entry] : entries) streams[slot] = EncodeGreedy(entry);
  return LayOutIssue(streams);
}

void SetSlot(Bytes& file, int slot, uint32_t value) {
  PutDoubleWord(file, ReadWord(file, kDirectoryPositionOffset) + 4 * slot, value);
}

const std::string kNoNul = "farewell text: no NUL inside the entry";
const std::string kWideLabel = "menu tree: record at 0, item 1: label runs past column 319";

struct DamagedIssue {
  std::string what;
  std::function<void(SlotEntries&)> damage_entries;
  // Damage that only the file's layout can carry (build's rule never sees it); may be empty.
  std::function<void(Bytes&)> damage_file;
  std::vector<std::string> findings;
};

// Entry 4's slot set past the file's end, and its finding, which names the file's size.
const std::string kOutside = "entry 4 outside";
std::string OutsideFinding(const Bytes& file) {
  return "entry 4: its offset " + std::to_string(file.size() + 1000) +
         " lies outside the issue's " + std::to_string(file.size()) + " bytes";
}

TEST(DamagedIssue, StartUpNamesTheFirstFindingThatVerifyListsFirst) {
  const auto no_38 = [](SlotEntries& e) { e.erase(38); };
  const auto no_nul = [](SlotEntries& e) { e[kFarewellTextSlot].back() = 'x'; };
  const auto rows = [](SlotEntries& e) { e[kFarewellTextSlot] = Bytes(25, 0x01); };
  const auto row_81 = [](SlotEntries& e) { e[kFarewellTextSlot] = Bytes(81, 'x'); };
  const auto wide = [](SlotEntries& e) {
    std::vector<menutree::MenuRecord> tree = menutree::ReadMenuRecords(e[kMenuTreeSlot]);
    tree[0].items[0].x = 300;
    e[kMenuTreeSlot] = menutree::PackMenuRecords(tree);
  };
  const auto both = [](auto first, auto second) {
    return [=](SlotEntries& e) {
      first(e);
      second(e);
    };
  };
  const auto outside = [](Bytes& file) { SetSlot(file, 4, file.size() + 1000); };
  const std::string row_fault = "farewell text: row 0 longer than 80 characters";
  const std::vector<DamagedIssue> cases = {
      {"a program entry missing", no_38, {}, {"entry 38: not in the issue"}},
      {"an entry outside the issue", {}, outside, {kOutside}},
      {"a farewell without its NUL", no_nul, {}, {kNoNul}},
      {"a farewell of 26 rows", rows, {}, {"farewell text: more than 25 rows"}},
      {"a farewell row of 81 characters", row_81, {}, {row_fault}},
      {"a label off the screen", wide, {}, {kWideLabel}},
      {"an entry larger than the buffer",
       [](SlotEntries& e) { e[400] = Bytes(70000, 0); },
       {},
       {"entry 400: expands past 65,536 bytes"}},
      {"an entry missing and a farewell without NUL",
       both(no_38, no_nul),
       {},
       {"entry 38: not in the issue", kNoNul}},
      {"an entry missing and a bad tree",
       both(no_38, wide),
       {},
       {"entry 38: not in the issue", kWideLabel}},
      {"a long farewell and a bad tree", both(row_81, wide), {}, {row_fault, kWideLabel}},
      {"an entry outside the issue and one missing",
       no_38,
       outside,
       {kOutside, "entry 38: not in the issue"}},
  };
  for (const DamagedIssue& c : cases) {
    SCOPED_TRACE(c.what);
    SlotEntries entries = OwnTreeEntries();
    if (c.damage_entries) c.damage_entries(entries);
    Bytes file = FileOf(entries);
    std::vector<std::string> findings = c.findings;
    if (c.damage_file) {
      c.damage_file(file);
      for (std::string& finding : findings) {
        if (finding == kOutside) finding = OutsideFinding(file);
      }
    } else {
      EXPECT_EQ(ExpandedIssueFindings(entries), findings);  // build's rule
    }
    EXPECT_EQ(StartUpDamage(file), "Overlay hiba #2. (" + findings[0] + ")\n");
    EXPECT_EQ(VerifyIssue(file).damage, findings);
  }
}

// Without menus of its own the program checks entries 0-60 by their index's kind, then its
// own farewell text; it used to look at the farewell text first.
TEST(DamagedIssue, EntriesComeBeforeTheFarewellTextWithTheBuiltInTree) {
  SlotEntries entries = BuiltInTreeEntries();
  entries[5].pop_back();
  entries[kFarewellTextSlot] = Text("Bye");
  const std::vector<std::string> findings = {"entry 5: expands to 64785 bytes, a picture has 64786",
                                             kNoNul};
  EXPECT_EQ(ExpandedIssueFindings(entries), findings);
  const Bytes file = FileOf(entries);
  EXPECT_EQ(StartUpDamage(file), "Overlay hiba #2. (" + findings[0] + ")\n");
  EXPECT_EQ(VerifyIssue(file).damage, findings);
}

TEST(DamagedIssue, NoTestWordIsStartUpsOwnMessageInVerifysWords) {
  Bytes file = FileOf(BuiltInTreeEntries());
  file[kTestWordOffset] = 0;
  EXPECT_EQ(StartUpDamage(file), "Overlay hiba #1. (test word not found)\n");
  EXPECT_EQ(VerifyIssue(file).damage, std::vector<std::string>{kNoTestWordFinding});
}

}  // namespace
}  // namespace pelko::issue
