// Small, sound test issues made with the issue tool's own encoder and file layout.
#include "tests/support/test_issue.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "issue_format/entry_kinds.h"
#include "issue_format/menu_records.h"
#include "issue_format/menu_tree_check.h"
#include "issue_format/overlay_layout.h"
#include "overlay/overlay.h"
#include "platform/temporary_folder.h"
#include "tools/issue/encoder/lz91_greedy.h"
#include "tools/issue/encoder/lz91_writer.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/sources/tga.h"

namespace pelko::test {
namespace {

// The grey ramp fills palette entries 16 to 255, above the 16 text colours.
constexpr int kRampColours = 240;
constexpr int kFontGlyphs = 256;
constexpr int kGlyphRows = 16;

// Builds a TGA whose pixels come from the callback, row by row from the top, as palette indices.
Bytes MakePicture(int width, int height, const std::function<uint8_t(int, int)>& pixel) {
  issue::Picture picture{width, height, {}, {}};
  for (int c = 0; c < 16; ++c) picture.palette[c] = issue::TextColours()[c];
  for (int c = 16; c < 256; ++c) {
    // Spreads the DAC's levels 0 to 63 over the ramp: entry 16 gets 0 and entry 255 gets 239 * 63
    // / 239 = 63.
    const uint8_t level = WidenDacLevel(static_cast<uint8_t>((c - 16) * 63 / (kRampColours - 1)));
    picture.palette[c] = {level, level, level};
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.pixels.push_back(pixel(x, y));
  }
  return issue::MakeTga(picture);
}

// Even rows hold the glyph's byte, odd rows its row number.
Bytes MakeTestFont() {
  Bytes font;
  for (int c = 0; c < kFontGlyphs; ++c) {
    for (int row = 0; row < kGlyphRows; ++row) font.push_back(row % 2 == 0 ? c : row);
  }
  return font;
}

// A title in double height, then a few lines naming the entry; one line holds ő and ű.
Bytes MakeTestArticle(int index) {
  // The line count varies with the index, from 3 to 6, so that articles differ in length: article
  // 7 has 3 + 7 % 4 = 6 lines.
  std::string text = "|Article " + std::to_string(index) + "|\r\n\r\n";
  for (int line = 1; line <= 3 + index % 4; ++line) {
    text += "Line " + std::to_string(line) + " of article " + std::to_string(index) + ".\r\n";
  }
  // Single bytes of the issue's character set, not UTF-8. The full stop also ends the second hex
  // escape, which would take in any hex digit that followed.
  text += "Hungarian: \x93\x96.\r\n";
  return {text.begin(), text.end()};
}

// A menu-like picture: bands of the ramp, a frame in colour 14, a block in colour 10.
uint8_t TestPicturePixel(int index, int x, int y) {
  if (x == 10 || x == 309 || y == 10 || y == 189) return 14;
  if (x > 100 && x < 140 && y > 60 && y < 90) return 10;
  // The remainder keeps the index within 16 to 255, clear of the text colours. For entry 5 at (0,
  // 0) it is 16 + 55 % 240 = 71.
  return static_cast<uint8_t>(16 + (y * (index % 7 + 1) / 4 + x / 16 + index * 11) % kRampColours);
}

// The folder is made at the first call and removed with all it holds when the process ends, so no
// path from WriteTempFile outlives the test program. The error code keeps a failed removal from
// throwing out of the destructor.
std::filesystem::path TempFolder() {
  struct Folder {
    Folder() : path(platform::NewTemporaryFolder("pelko-test")) {}
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
  };
  static Folder folder;
  return folder.path;
}

// Literals, but for the first run of 5 bytes that repeats bytes already written: a long match
// whose length takes the extra byte, where the 3-bit field would do.
Bytes StreamWithShortExtraMatch(const Bytes& data) {
  constexpr size_t kLength = 5;
  issue::StreamWriter writer;
  bool matched = false;
  for (size_t at = 0; at < data.size();) {
    // Tries the nearest distance first, and only until the one match is made. A distance below 5
    // lets the source overlap the bytes being written: in six equal bytes, the match is found at
    // position 1 with distance 1. Data without such a repeat comes out as literals alone.
    for (size_t distance = 1; !matched && distance <= at && at + kLength <= data.size();
         ++distance) {
      if (!std::equal(data.begin() + at, data.begin() + at + kLength,
                      data.begin() + at - distance)) {
        continue;
      }
      writer.Put({issue::TokenKind::kExtraMatch, kLength, static_cast<uint16_t>(distance)}, 0);
      matched = true;
      at += kLength;
    }
    // The match may have ended exactly at the data's end, leaving no byte to write.
    if (at < data.size()) writer.Put({issue::TokenKind::kLiteral, 1, 0}, data[at++]);
  }
  return writer.Finish();
}

}  // namespace

Bytes MakePictureEntry(int width, int height, uint8_t (*pixel)(int x, int y)) {
  return MakePicture(width, height, pixel);
}

// An entry's place in the vector is its number in the issue, and KindOfEntry decides what is made
// for it; the callers pick entries by that number.
std::vector<Bytes> MakeTestEntries() {
  std::vector<Bytes> entries;
  for (int i = 0; i < kIssueEntryCount; ++i) {
    switch (KindOfEntry(i)) {
      case EntryKind::kPicture:
        entries.push_back(MakePicture(issue::kPictureWidth, issue::kPictureHeight,
                                      [i](int x, int y) { return TestPicturePixel(i, x, y); }));
        break;
      case EntryKind::kButtonBar:
        // Blocks of 40 x 12 pixels that step through colours 0 to 15.
        entries.push_back(MakePicture(issue::kBarWidth, issue::kBarHeight,
                                      [](int x, int y) { return (x / 40 + y / 12) % 16; }));
        break;
      case EntryKind::kFont:
        entries.push_back(MakeTestFont());
        break;
      case EntryKind::kArticle:
        entries.push_back(MakeTestArticle(i));
        break;
    }
  }
  return entries;
}

Bytes BuildIssueFile(const std::vector<Bytes>& entries) {
  issue::SlotEntries slots;
  for (size_t i = 0; i < entries.size(); ++i) slots[static_cast<int>(i)] = entries[i];
  return issue::BuildIssueInSlots(slots);
}

// Fills only the slots listed here and leaves the others as empty streams. The tree is encoded as
// given, without a check, which is what lets BrokenTreeIssue pass a damaged one. An empty farewell
// leaves its slot empty too.
Bytes OwnTreeIssue(const Bytes& tree, const Bytes& farewell) {
  const std::vector<Bytes> entries = MakeTestEntries();
  std::vector<Bytes> streams(kDirectorySlots);
  for (const int i : {0, 1, 2, 3, 4, 38}) streams[i] = issue::EncodeGreedy(entries[i]);
  streams[kFarSlotArticle] = issue::EncodeGreedy(entries[7]);
  streams[kFarSlotPicture] = issue::EncodeGreedy(entries[5]);
  streams[kMenuTreeSlot] = issue::EncodeGreedy(tree);
  if (!farewell.empty()) streams[kFarewellTextSlot] = issue::EncodeGreedy(farewell);
  return issue::LayOutIssue(streams);
}

// Every menu but the last opens the next one from each of its kOpeningItems items, so the paths
// multiply at each level while the records stay few. The last menu has an article and a picture
// instead, and each menu ends with a way back.
Bytes DeepWideTree() {
  constexpr int kOpeningItems = menutree::kHotspotSlots - 1;
  std::vector<menutree::MenuRecord> tree(menutree::kDeepestMenuPath);
  for (size_t menu = 0; menu < tree.size(); ++menu) {
    menutree::MenuRecord& record = tree[menu];
    record = {0, 15, kFarSlotPicture, 8, 5, "Deep " + std::to_string(menu + 1), {}};
    if (menu + 1 == tree.size()) {
      record.items = {{20, 40, "Read", menutree::kActionArticle, kFarSlotArticle},
                      {20, 60, "See", menutree::kActionPicture, kFarSlotPicture}};
    }
    for (int i = 0; menu + 1 < tree.size() && i < kOpeningItems; ++i) {
      // Laid out in three columns: item 4 stands at x 20 + 96 * 1 = 116, y 24 + 8 * 1 = 32.
      record.items.push_back({uint16_t(20 + 96 * (i % 3)), uint16_t(24 + 8 * (i / 3)), "On", 1,
                              uint16_t(menu + 1)});  // a record number until packed
    }
    record.items.push_back({296, 180, "<<", menutree::kActionBack, 0});
  }
  // Taken once all records have their items, since a record's position depends on what is packed
  // before it. The loop then turns each sub-menu's record number into that position: the top
  // menu's items hold 1 until they get positions[1].
  const std::vector<uint16_t> positions = menutree::PackedPositions(tree);
  for (menutree::MenuRecord& record : tree) {
    for (menutree::ItemRecord& item : record.items) {
      if (item.action == menutree::kActionSubMenu) item.argument = positions[item.argument];
    }
  }
  return menutree::PackMenuRecords(tree);
}

Bytes DeepWideTreeIssue() {
  return OwnTreeIssue(DeepWideTree());
}

Bytes BrokenTreeIssue() {
  Bytes tree = menutree::PackMenuRecords(
      {{0,
        15,
        kFarSlotPicture,
        8,
        5,
        "Top",
        {{20, 40, "Read", 2, kFarSlotArticle}, {20, 170, "Exit", 0, 0}}}});
  // The record is packed whole first and then loses its last three bytes, so only its end is
  // damaged.
  tree.resize(tree.size() - 3);
  return OwnTreeIssue(tree);
}

std::vector<Bytes> MakeEntriesMadeElsewhere() {
  std::vector<Bytes> entries = MakeTestEntries();
  const auto text = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
  // The title has no closing bar, unlike those of MakeTestArticle, and runs over a line end.
  entries[11] = text("|A title that goes on\r\ninto the next line.\r\n");
  // A CR without its LF in the middle of a line; the next entry has an LF without its CR.
  entries[12] = text("ab\rXcd\r\nnext\r\n");
  entries[13] = text("ab\nYcd\r\nnext\r\n");
  entries[5][16] = 16;         // the header's pixel depth, which the program never reads
  // 16 + 7 is 17h, whose low four bits are 7.
  entries[4].back() = 16 + 7;  // the reader shows the low four bits
  return entries;
}

// Encodes every entry the plain way, then replaces or alters the streams of 0, 1, 7, 8 and 9, so
// at least ten entries are needed. A stream's place is its slot.
Bytes BuildIssueMadeElsewhere(const std::vector<Bytes>& entries) {
  std::vector<Bytes> streams;
  for (const Bytes& entry : entries) streams.push_back(issue::EncodeGreedy(entry));
  streams[0] = issue::EncodeGreedy(entries[0], 100);
  streams[1] = issue::EncodeGreedy(entries[1], UINT32_MAX);
  streams[7] = issue::EncodeGreedy(entries[7], 10);
  // The stream's last three bytes are its end code; only the first two of them are changed. 58h is
  // 01011000 in binary, so its low three bits are 0 as the end code needs.
  Bytes& end_code = streams[8];
  end_code[end_code.size() - 3] = 0x34;  // offset bits the decoder ignores
  end_code[end_code.size() - 2] = 0x58;  // the length field, its low 3 bits, stays 0
  streams[9] = StreamWithShortExtraMatch(entries[9]);
  return issue::LayOutIssue(streams);
}

// Each call gets a numbered folder of its own, so files of the same name never overwrite each
// other, and the atomic count holds that for calls from several threads. FreshFolder relies on
// this for its new folder.
std::filesystem::path WriteTempFile(const Bytes& bytes, const char* name) {
  static std::atomic<int> count = 0;
  const std::filesystem::path folder = TempFolder() / std::to_string(count++);
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path;
}

// Made once at build time by make_test_issue from MakeTestEntries().
const std::filesystem::path& TestIssuePath() {
  static const std::filesystem::path path = PELKO_TEST_ISSUE;
  return path;
}

}  // namespace pelko::test
