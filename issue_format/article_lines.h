// How the article reader reads its text, line by line: the line ends, "|" and "@", and where
// the text ends. What a glyph becomes is the caller's: cells on the screen, or words for a
// reader who cannot see them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace pelko {

inline constexpr uint8_t kTextEnd = 0;
inline constexpr uint8_t kCarriageReturn = 13;
inline constexpr uint8_t kLineFeed = 10;
inline constexpr uint8_t kHeightSwitch = '|';
inline constexpr uint8_t kColourSwitch = '@';
inline constexpr uint8_t kColourLetterBase = 'A';  // "@A" is colour 0, "@P" colour 15

struct LineRead {
  uint32_t next = 0;        // where the next line begins
  bool text_ended = false;  // this line is the text's last
};

// Reads one line from position. The sink hears Glyph(byte) for each glyph, SwitchHeight() at
// "|", SetColour(colour) at "@" and its letter, and LineEnd() at a line end. The end of the
// buffer ends the text as its zero does: the zero behind a text of the largest size can be
// passed over (by a line end or by "@" as the last byte), and nothing is read past the buffer.
template <typename Sink>
LineRead ReadArticleLine(std::span<const uint8_t> text, uint32_t position, Sink& sink) {
  const auto text_end = static_cast<uint32_t>(text.size());
  for (;;) {
    if (position >= text_end) return {text_end, true};
    const uint8_t byte = text[position++];
    switch (byte) {
      case kTextEnd:
        return {position, true};
      case kCarriageReturn:
      case kLineFeed:
        // A line end is two bytes, whatever the second one is.
        position = std::min(position + 1, text_end);
        sink.LineEnd();
        return {position, position == text_end};
      case kHeightSwitch:
        sink.SwitchHeight();
        break;
      case kColourSwitch:
        if (position == text_end) break;  // no letter: the text ends at the buffer's end
        sink.SetColour(static_cast<uint8_t>(text[position++] - kColourLetterBase));
        break;
      default:
        sink.Glyph(byte);
        break;
    }
  }
}

}  // namespace pelko
