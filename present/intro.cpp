// The intro: three pictures faded in and out, then the title, faded too under /A or else
// dropped in from above in the unchained mode, bounced to rest and scrolled away.
#include "present/intro.h"

#include "context/magazine.h"
#include "display/palette.h"
#include "display/picture.h"
#include "display/vga_operations.h"
#include "emu/vga.h"
#include "issue_format/entry_kinds.h"
#include "present/describe.h"

namespace pelko {
namespace {

struct IntroPicture {
  EntryIndex entry;
  uint16_t hold_frames;
};

constexpr IntroPicture kOpeningPictures[] = {
    {kIntroPictures[0], 60}, {kIntroPictures[1], 60}, {kIntroPictures[2], 80}};
constexpr EntryIndex kTitlePicture = kIntroPictures[3];
constexpr uint16_t kTitleHoldFrames = 120;
constexpr uint16_t kBounceRestFrames = 100;

constexpr uint8_t kAllPlanes = 0x0F;
constexpr int kPlanes = 4;
constexpr uint32_t kPlaneBytes = 65536;
constexpr uint16_t kUnchainedBytesPerLine = kScreenWidth / kPlanes;  // 80
constexpr uint16_t kHiddenStartLine = kScreenHeight;  // shows the blank lines below the picture
constexpr uint16_t kScrollStep = 2;

void ShowHeldPicture(Magazine& m, EntryIndex entry, uint16_t hold_frames) {
  ShowPicture(m, entry);
  FadeIn(m);
  WaitFrames(m, hold_frames);
  FadeOut(m);
}

// Clears all four planes, then puts pixel i of the title into plane i mod 4, byte i div 4.
void CopyTitleIntoPlanes(Magazine& m) {
  SetPlaneMask(m, kAllPlanes);
  for (uint32_t offset = 0; offset < kPlaneBytes; ++offset) {
    WriteScreenByte(m, static_cast<uint16_t>(offset), 0);
  }
  const uint8_t* pixels = m.picture_buffer.data() + kPicturePixelOffset;
  for (int plane = 0; plane < kPlanes; ++plane) {
    SetPlaneMask(m, static_cast<uint8_t>(1 << plane));
    for (int i = plane; i < kScreenBytes; i += kPlanes) {
      WriteScreenByte(m, static_cast<uint16_t>(i / kPlanes), pixels[i]);
    }
  }
}

// From here on only the display start moves: the picture is never drawn again.
void BounceTitle(Magazine& m) {
  EnterUnchainedMode(m);
  CopyTitleIntoPlanes(m);
  SetStartLine(m, kHiddenStartLine);
  UploadPalette(m);  // ShowPicture left the title's palette in CurrentPalette
  for (int step = 0; kBounceTable[step] != kBounceEndMark; ++step) {
    SetStartLine(m, kBounceTable[step]);
  }
  WaitFrames(m, kBounceRestFrames);
  for (uint16_t line = 0; line < kScreenHeight; line += kScrollStep) {
    SetStartLine(m, line);
  }
  SetVideoMode(m, emu::kMode320x200x256);
}

}  // namespace

// The title falls from above the screen to 3 lines short of its place, rises to 94 lines above
// it, falls into place, then rises 42, 19, 8, 4 and 1 lines, each time falling back to rest.
const std::array<uint8_t, kBounceSteps + 1> kBounceTable = {
    200, 200, 195, 189, 182, 175, 166, 157, 147, 136, 125, 114,
    102, 90,  78,  65,  53,  41,  29,  18,  6,   3,   14,  24,
    33,  42,  50,  57,  64,  70,  76,  80,  84,  88,  90,  92,
    93,  94,  93,  93,  91,  89,  87,  84,  80,  77,  72,  68,
    63,  58,  53,  48,  42,  37,  31,  25,  20,  15,  9,   4,
    0,   5,   9,   14,  18,  22,  25,  28,  31,  34,  36,  38,
    39,  41,  41,  42,  42,  42,  42,  41,  41,  40,  38,  37,
    35,  33,  31,  29,  27,  25,  22,  20,  17,  15,  12,  10,
    7,   5,   2,   0,   1,   3,   5,   7,   9,   11,  12,  14,
    15,  16,  17,  17,  18,  19,  19,  19,  19,  19,  19,  18,
    18,  17,  17,  16,  15,  14,  13,  12,  11,  10,  9,   8,
    7,   6,   4,   3,   2,   1,   0,   0,   1,   2,   3,   4,
    4,   5,   6,   6,   7,   7,   8,   8,   8,   8,   8,   8,
    8,   8,   8,   8,   8,   7,   7,   7,   6,   6,   5,   5,
    4,   4,   3,   3,   2,   2,   1,   1,   0,   0,   0,   0,
    1,   1,   1,   2,   2,   2,   3,   3,   3,   3,   3,   3,
    3,   4,   4,   4,   4,   3,   3,   3,   3,   3,   3,   3,
    2,   2,   2,   2,   2,   1,   1,   1,   1,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   1,   1,   1,   0,   kBounceEndMark};

void Intro(Magazine& m) {
  DescribeIntro(m);
  BlackOut(m);
  for (const IntroPicture& picture : kOpeningPictures) {
    ShowHeldPicture(m, picture.entry, picture.hold_frames);
  }
  ShowPicture(m, kTitlePicture);
  if (m.simple_intro != 0) {
    FadeIn(m);
    WaitFrames(m, kTitleHoldFrames);
    FadeOut(m);
    return;
  }
  BounceTitle(m);
}

void SetStartLine(Magazine& m, uint16_t line) {
  SetDisplayStart(m, static_cast<uint16_t>(line * kUnchainedBytesPerLine));
  WaitRetraceStart(m);
  WaitRetraceEnd(m);
}

}  // namespace pelko
