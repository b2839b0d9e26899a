// Reads the packed records: colour, picture, title x, y and text, then the items (x, y, text,
// action, argument) up to the end mark FFFFh.
#include "tests/content/tree_records.h"

#include <gtest/gtest.h>

#include <span>

#include "present/menu.h"
#include "present/menu_tree.h"

namespace pelko::test {
namespace {

class BlockReader {
 public:
  explicit BlockReader(std::span<const uint8_t> block) : block_(block) {}
  size_t at() const { return at_; }
  bool AtEnd() const { return at_ >= block_.size(); }
  uint8_t Byte() { return block_[at_++]; }
  uint16_t Word() {
    const uint16_t value = block_[at_] | block_[at_ + 1] << 8;
    at_ += 2;
    return value;
  }
  uint16_t PeekWord() const { return block_[at_] | block_[at_ + 1] << 8; }
  std::string Text() {
    std::string bytes;
    while (block_[at_] != 0) bytes.push_back(static_cast<char>(block_[at_++]));
    ++at_;
    return bytes;
  }

 private:
  std::span<const uint8_t> block_;
  size_t at_ = 0;
};

std::vector<TreeMenu> ReadTree() {
  BlockReader reader(MenuTreeBlock());
  std::vector<TreeMenu> menus;
  while (!reader.AtEnd()) {
    TreeMenu& menu = menus.emplace_back();
    menu.position = static_cast<uint16_t>(reader.at());
    menu.colour = reader.Byte();
    menu.picture = reader.Word();
    menu.title.x = reader.Word();
    menu.title.y = reader.Word();
    menu.title.text = reader.Text();
    while (reader.PeekWord() != kMenuEndMark) {
      TreeLabel& item = menu.items.emplace_back();
      item.x = reader.Word();
      item.y = reader.Word();
      item.text = reader.Text();
      item.action = reader.Byte();
      item.argument = reader.Word();
    }
    reader.Word();
  }
  return menus;
}

}  // namespace

const std::vector<TreeMenu>& TreeMenus() {
  static const std::vector<TreeMenu> menus = ReadTree();
  return menus;
}

const TreeMenu& TreeMenuAt(uint16_t position) {
  for (const TreeMenu& menu : TreeMenus()) {
    if (menu.position == position) return menu;
  }
  ADD_FAILURE() << "no menu record at position " << position;
  return TreeMenus().front();
}

}  // namespace pelko::test
