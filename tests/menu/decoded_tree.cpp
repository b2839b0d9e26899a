// Reads the packed MenuTree block back into records.
#include "tests/menu/decoded_tree.h"

#include <gtest/gtest.h>

#include <span>

#include "present/menu.h"
#include "present/menu_tree.h"

namespace pelko::test {
namespace {

// Decodes the packed menu block front to back through one shared cursor. DecodeMenuTree starts
// each record where the one before ended, and DecodeRecord takes the fields in block order. The
// cursor's failure flag stays set once raised, so a record is read without checking each field and
// tested once at its end.
class BlockCursor {
 public:
  explicit BlockCursor(std::span<const uint8_t> block) : block_(block) {}

  bool AtEnd() const { return at_ >= block_.size(); }
  size_t at() const { return at_; }
  bool failed() const { return failed_; }

  uint8_t Byte() {
    if (at_ >= block_.size()) {
      failed_ = true;
      return 0;
    }
    return block_[at_++];
  }
  uint16_t Word() {
    const uint16_t low = Byte();
    // Low byte first: 2Ch, 01h reads as 300.
    return static_cast<uint16_t>(low | (Byte() << 8));
  }
  std::string Text() {
    std::string text;
    for (uint8_t c = Byte(); c != 0 && !failed_; c = Byte()) text.push_back(static_cast<char>(c));
    return text;
  }

 private:
  std::span<const uint8_t> block_;
  size_t at_ = 0;
  bool failed_ = false;
};

DecodedRecord DecodeRecord(BlockCursor& in) {
  DecodedRecord record;
  record.position = static_cast<uint16_t>(in.at());
  record.text_colour = in.Byte();
  record.picture = in.Word();
  record.title_x = in.Word();
  record.title_y = in.Word();
  record.title = in.Text();
  // The end mark stands where the next item's column would. Past the block words read as 0, so the
  // failure test is what ends the loop there.
  for (uint16_t x = in.Word(); x != kMenuEndMark && !in.failed(); x = in.Word()) {
    DecodedItem item;
    item.x = x;
    item.y = in.Word();
    item.label = in.Text();
    item.action = in.Byte();
    item.argument = in.Word();
    record.items.push_back(item);
  }
  return record;
}

}  // namespace

std::vector<DecodedRecord> DecodeMenuTree() {
  BlockCursor in(MenuTreeBlock());
  std::vector<DecodedRecord> records;
  while (!in.AtEnd()) {
    records.push_back(DecodeRecord(in));
    // The cut record is already in the list, so its position can be reported.
    if (in.failed()) {
      ADD_FAILURE() << "record at " << records.back().position << " runs past the block";
      break;
    }
  }
  return records;
}

}  // namespace pelko::test
