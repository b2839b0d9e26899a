// The colours: the VGA DAC's 6-bit levels, the 8-bit values that stand for them in a
// picture's palette, and the 16 text colours that every picture keeps at its first entries for
// the text and frames drawn on it.
#pragma once

#include <cstdint>

namespace pelko {

inline constexpr int kTextColourCount = 16;

struct DacLevels {
  uint8_t r = 0, g = 0, b = 0;  // 0-63 each
};

// The text screen's colours: bit 2 red, bit 1 green, bit 0 blue at level 42, bit 3 bright
// (21 more on every channel); brown is dark yellow with half its green.
inline constexpr DacLevels kTextColourLevels[kTextColourCount] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

// A 6-bit DAC level as the 8-bit value whose top six bits are it, spread over the full range
// (63 becomes 255), as the display shows it.
constexpr uint8_t WidenDacLevel(uint8_t level) {
  return static_cast<uint8_t>((level << 2) | (level >> 4));
}

// An 8-bit palette component as the 6-bit level the DAC takes: its top six bits.
constexpr uint8_t NarrowToDacLevel(uint8_t component) {
  return component >> 2;
}

}  // namespace pelko
