// Each record: text colour, picture, title x, y and text, then items (x, y, text, action,
// argument) up to the end mark FFFFh in place of an item's x.
#include "tools/menutree/menu_tree_records.h"

#include "present/menu.h"
#include "present/menu_tree.h"

namespace pelko::menutree {
namespace {

constexpr int kCellWidth = 8, kCellHeight = 16;
constexpr int kBoxMargin = 2;

// Reads little-endian words and zero-ended texts; past the end it reads zeros and remembers
// that it went there, so a record is read whole and then judged.
class BlockCursor {
 public:
  explicit BlockCursor(std::span<const uint8_t> block) : block_(block) {}

  bool AtEnd() const { return at_ >= block_.size(); }
  size_t at() const { return at_; }
  bool overran() const { return overran_; }

  uint8_t Byte() {
    if (at_ >= block_.size()) {
      overran_ = true;
      return 0;
    }
    return block_[at_++];
  }
  uint16_t Word() {
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | (Byte() << 8));
  }
  std::string Text() {
    std::string text;
    for (uint8_t c = Byte(); c != 0; c = Byte()) text.push_back(static_cast<char>(c));
    return text;
  }

 private:
  std::span<const uint8_t> block_;
  size_t at_ = 0;
  bool overran_ = false;
};

MenuRecord ReadRecord(BlockCursor& in) {
  MenuRecord record;
  record.position = static_cast<uint16_t>(in.at());
  record.text_colour = in.Byte();
  record.picture = in.Word();
  record.title_x = in.Word();
  record.title_y = in.Word();
  record.title = in.Text();
  for (uint16_t x = in.Word(); x != kMenuEndMark && !in.overran(); x = in.Word()) {
    ItemRecord& item = record.items.emplace_back();
    item.x = x;
    item.y = in.Word();
    item.label = in.Text();
    item.action = in.Byte();
    item.argument = in.Word();
  }
  return record;
}

}  // namespace

std::vector<MenuRecord> ReadMenuRecords(std::span<const uint8_t> block) {
  BlockCursor in(block);
  std::vector<MenuRecord> records;
  while (!in.AtEnd()) {
    records.push_back(ReadRecord(in));
    if (in.overran()) {
      throw MalformedMenuTree("menu record at " + std::to_string(records.back().position) +
                              " runs past the end of the block");
    }
  }
  return records;
}

std::vector<MenuRecord> ReadBuiltInMenuTree() {
  return ReadMenuRecords(MenuTreeBlock());
}

TextBox BoxOfText(int x, int y, size_t length) {
  return {x - kBoxMargin, y - kBoxMargin, x + kCellWidth * static_cast<int>(length),
          y + kCellHeight};
}

}  // namespace pelko::menutree
