// The DOS code pages an issue may choose hold, byte for byte, what the C library's iconv gives for
// them, but for the graphic characters of 01h-1Fh and 7Fh that every DOS font draws there.
#include "charset/code_pages.h"

#include <gtest/gtest.h>

#if __has_include(<iconv.h>) && !defined(_WIN32)  // glibc's iconv; MinGW has none
#include <iconv.h>
#endif

#include <string>

namespace pelko::charset {
namespace {

#if __has_include(<iconv.h>) && !defined(_WIN32)  // glibc's iconv; MinGW has none
// The character that iconv decodes one byte of the code page to.
char32_t IconvChar(int code_page, uint8_t byte) {
  const iconv_t from = iconv_open("UTF-32LE", ("CP" + std::to_string(code_page)).c_str());
  EXPECT_NE(from, reinterpret_cast<iconv_t>(-1)) << code_page;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* in_at = in;
  char* out_at = reinterpret_cast<char*>(out);
  size_t in_left = 1, out_left = 4;
  iconv(from, &in_at, &in_left, &out_at, &out_left);
  iconv_close(from);
  return out[0] | out[1] << 8 | out[2] << 16 | char32_t{out[3]} << 24;
}

TEST(DosCodePages, EveryByteIsIconvsButTheGraphicControls) {
  for (const int number : kDosCodePageNumbers) {
    const CodePage& page = *DosCodePage(number);
    for (int byte = 0; byte < 256; ++byte) {
      SCOPED_TRACE(testing::Message() << number << " byte " << byte);
      const bool graphic_control = (byte >= 0x01 && byte < 0x20) || byte == 0x7F;
      EXPECT_EQ(page[byte], graphic_control ? CodePage437()[byte] : IconvChar(number, byte));
    }
  }
  EXPECT_EQ(DosCodePage(866), nullptr);
}
#endif

}  // namespace
}  // namespace pelko::charset
