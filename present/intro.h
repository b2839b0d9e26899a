// The intro: three faded pictures, then the title, bouncing in or faded.
#pragma once

#include <array>
#include <cstdint>

namespace pelko {

struct Magazine;

inline constexpr int kBounceSteps = 227;
inline constexpr uint8_t kBounceEndMark = 255;

// 227 start lines, one a frame, then the end mark.
extern const std::array<uint8_t, kBounceSteps + 1> kBounceTable;

void Intro(Magazine& m);
void SetStartLine(Magazine& m, uint16_t line);

}  // namespace pelko
