// What each entry of an issue holds, and the size its expansion must have.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pelko {

enum class EntryKind { kPicture, kButtonBar, kFont, kArticle };

// Every entry expands into a buffer of this size, from its first byte.
inline constexpr uint32_t kBufferSize = 65536;

inline constexpr uint32_t kPictureEntrySize = 64786;
inline constexpr uint32_t kButtonBarEntrySize = 31506;
inline constexpr uint32_t kFontEntrySize = 4096;
inline constexpr uint32_t kLargestArticleSize = 65535;

// The pictures the intro shows, in its order: three opening pictures, then the title picture.
inline constexpr std::array<uint16_t, 4> kIntroPictures = {0, 38, 1, 2};

// The entries that the program opens whatever its menus: the intro's pictures, the font and the
// button bar.
inline constexpr std::array<uint16_t, 6> kProgramEntries = {0, 1, 2, 3, 4, 38};
bool IsProgramEntry(int index);

// The kind of entries 0-60 of an issue.
EntryKind KindOfEntry(uint16_t index);
std::string_view EntryKindName(EntryKind kind);  // picture, buttonbar, font, article

// Whether an expanded size fits the kind (articles: 0 to 65,535 bytes).
bool SizeFitsKind(EntryKind kind, uint32_t size);

}  // namespace pelko
