// Byte strings in the issue's code page, written in the source as readable UTF-8 and encoded
// when the program is compiled, so the texts are fixed bytes as the program carries them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelko::issue_text {

struct CodePoint {
  char32_t value;
  int length;  // UTF-8 bytes
};

constexpr CodePoint DecodeUtf8(const char8_t* at) {
  const auto lead = static_cast<uint8_t>(at[0]);
  if (lead < 0x80) return {lead, 1};
  if ((lead & 0xE0) == 0xC0) return {char32_t((lead & 0x1F) << 6 | (at[1] & 0x3F)), 2};
  if ((lead & 0xF0) == 0xE0) {
    return {char32_t((lead & 0x0F) << 12 | (at[1] & 0x3F) << 6 | (at[2] & 0x3F)), 3};
  }
  throw "a character outside the issue's texts";
}

// The letters beyond ASCII that the program's own texts use, as the issue's code page stores them.
constexpr uint8_t EncodeChar(char32_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  switch (c) {
    case U'á':
      return 0xA0;
    case U'é':
      return 0x82;
    case U'í':
      return 0xA1;
    case U'ó':
      return 0xA2;
    case U'ö':
      return 0x94;
    case U'ú':
      return 0xA3;
    case U'ü':
      return 0x81;
    case U'ő':
      return 0x93;
    case U'ű':
      return 0x96;
    case U'Á':
      return 0x8F;
    case U'═':
      return 0xCD;
    default:
      throw "a character that the program's own texts do not use";
  }
}

// The number of bytes of the encoded text, its NUL (which the text keeps as its last byte)
// included.
template <std::size_t N>
constexpr std::size_t EncodedSize(const char8_t (&utf8)[N]) {
  std::size_t size = 0;
  for (std::size_t at = 0; at < N; at += DecodeUtf8(utf8 + at).length) ++size;
  return size;
}

template <std::size_t Size, std::size_t N>
constexpr std::array<uint8_t, Size> Encode(const char8_t (&utf8)[N]) {
  std::array<uint8_t, Size> bytes{};
  std::size_t out = 0;
  for (std::size_t at = 0; at < N; ++out) {
    const CodePoint c = DecodeUtf8(utf8 + at);
    bytes[out] = EncodeChar(c.value);
    at += c.length;
  }
  return bytes;
}

// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
  consteval Utf8Literal(const char8_t (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = literal[i];
  }
  char8_t text[N];
};

// The same encoding while the program runs, for texts kept in tables.
inline std::string Encode(std::u8string_view utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const CodePoint c = DecodeUtf8(utf8.data() + at);
    bytes.push_back(static_cast<char>(EncodeChar(c.value)));
    at += c.length;
  }
  return bytes;
}

}  // namespace pelko::issue_text

namespace pelko {

// The text's bytes in the issue's code page, its final NUL included.
template <issue_text::Utf8Literal kUtf8>
inline constexpr auto kIssueText =
    issue_text::Encode<issue_text::EncodedSize(kUtf8.text)>(kUtf8.text);

}  // namespace pelko
