// What each slot of an issue holds. An issue without its own menu tree has entries 0-60, each of
// the kind its index gives; one with its own tree has the program's own entries (the intro's
// pictures, the font, the button bar) by their indices, every other entry as the tree opens it,
// and the tree and its farewell text in the directory's last slots.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "issue_format/entry_kinds.h"

namespace pelko::issue {

enum class SlotKind {
  kPicture,
  kButtonBar,
  kFont,
  kArticle,
  kMenuTree,
  kFarewellText,
  kIssueWords,
  kUnnamed
};

// As list and the manifest write it: picture, buttonbar, font, article, menutree, farewell,
// words (the issue's language and banner), unnamed (an entry that no menu opens).
std::string_view SlotKindName(SlotKind kind);

// The entry kind whose limits the slot's expansion keeps to, if it has one.
std::optional<EntryKind> EntryKindOf(SlotKind kind);
SlotKind SlotKindOf(EntryKind kind);

// The slots of an issue with its own tree (the expanded block, read as far as it reads) and the
// directory's used slots, each with what it holds.
std::map<int, SlotKind> OwnTreeSlots(std::span<const uint32_t> directory,
                                     std::span<const uint8_t> tree);

// What the tree opens each entry as: picture (a menu's picture or a picture item) or article.
std::map<int, SlotKind> KindsNamedByTree(std::span<const uint8_t> tree);

}  // namespace pelko::issue
