// The kinds of the entries 0-60 and the sizes their expansions must have.
#include "issue_format/entry_kinds.h"

#include <algorithm>
#include <array>

namespace pelko {
namespace {

constexpr std::array<uint16_t, 15> kPictureEntries = {0,  1,  2,  5,  6,  10, 25, 32,
                                                      33, 34, 36, 37, 38, 57, 58};
constexpr uint16_t kFontEntry = 3;
constexpr uint16_t kButtonBarEntry = 4;

}  // namespace

// Takes an int, so a directory slot such as 511 is compared as it is, without narrowing.
bool IsProgramEntry(int index) {
  return std::find(kProgramEntries.begin(), kProgramEntries.end(), index) != kProgramEntries.end();
}

// Whatever is not the font, the button bar or a listed picture counts as an article, an index
// above 60 too, so callers must first settle whether the index decides the kind.
EntryKind KindOfEntry(uint16_t index) {
  if (index == kFontEntry) return EntryKind::kFont;
  if (index == kButtonBarEntry) return EntryKind::kButtonBar;
  if (std::find(kPictureEntries.begin(), kPictureEntries.end(), index) != kPictureEntries.end()) {
    return EntryKind::kPicture;
  }
  return EntryKind::kArticle;
}

std::string_view EntryKindName(EntryKind kind) {
  switch (kind) {
    case EntryKind::kPicture:
      return "picture";
    case EntryKind::kButtonBar:
      return "buttonbar";
    case EntryKind::kFont:
      return "font";
    case EntryKind::kArticle:
      return "article";
  }
  return "article";
}

// Articles have only an upper limit: an empty one fits, while 65,536 bytes, which the buffer still
// holds, do not. The other kinds must match exactly.
bool SizeFitsKind(EntryKind kind, uint32_t size) {
  switch (kind) {
    case EntryKind::kPicture:
      return size == kPictureEntrySize;
    case EntryKind::kButtonBar:
      return size == kButtonBarEntrySize;
    case EntryKind::kFont:
      return size == kFontEntrySize;
    case EntryKind::kArticle:
      return size <= kLargestArticleSize;
  }
  // Reached only by a value outside the enumeration, which fits no size.
  return false;
}

}  // namespace pelko
