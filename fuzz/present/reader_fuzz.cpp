// The article reader on arbitrary text bytes: page 1, forward to the last page and back to the
// first, checking the PageHistory on every turn and that nothing lands past the screen.
//
// The first input byte places the text: from offset 0 of the PictureBuffer (the zeros behind
// it), or ending at the end of an article of the largest size, or filling the buffer to its
// last byte, with height switches (which draw nothing) in front, so that short inputs reach
// the buffer's end too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>

#include "context/magazine.h"
#include "emu/pc.h"
#include "present/reader.h"

namespace {

using namespace pelko;

enum Placement : uint8_t { kAtTheFront, kEndingTheLargestArticle, kFillingTheBuffer, kPlacements };
constexpr uint8_t kFiller = '|';
constexpr uint32_t kScreenBytes = 80 * 480;
constexpr uint32_t kPlaneBytes = 65536;
constexpr int kPlanes = 4;
// A page that is not the last takes at least 27 line ends of two bytes each.
constexpr uint32_t kMostPages = kBufferSize / (2 * kLinesPerPage) + 1;

class RetraceAtOnce : public emu::Host {
 public:
  void WaitForRetrace(emu::Pc& pc) override { pc.BeginRetrace(); }
  void WaitForMouse(emu::Pc&) override { std::abort(); }  // the walk clicks nothing
};

struct Bench {
  Bench() : pc(emu::PcConfig{}, console), m(pc) {
    pc.SetHost(&host);
    m.picture_buffer = picture;
    m.load_buffer = load;
    EnterReaderMode(m);
    for (size_t i = 0; i < m.draw.font.size(); ++i) {
      m.draw.font[i] = static_cast<uint8_t>(i * 37 + 11);
    }
  }
  RetraceAtOnce host;
  std::ostringstream console;
  emu::Pc pc;
  Magazine m;
  std::array<uint8_t, kBufferSize> picture{};
  std::array<uint8_t, kBufferSize> load{};
};

void Check(bool sound) {
  if (!sound) std::abort();
}

// The bottom entry is 0, the top one is PageStart, and the entries rise strictly.
void CheckHistory(const Magazine& m) {
  const ReaderState& r = m.reader;
  Check(ReadHistory(m, 0) == 0 && ReadHistory(m, r.history_top) == r.page_start);
  for (uint32_t i = 1; i <= r.history_top; ++i) {
    Check(ReadHistory(m, i - 1) < ReadHistory(m, i));
  }
}

void PlaceText(std::span<uint8_t> buffer, Placement placement, std::span<const uint8_t> text) {
  std::fill(buffer.begin(), buffer.end(), 0);
  const uint32_t end = placement == kFillingTheBuffer ? kBufferSize : kLargestArticleSize;
  const size_t size = std::min<size_t>(text.size(), end);
  if (placement == kAtTheFront) {
    std::copy_n(text.begin(), size, buffer.begin());
    return;
  }
  std::fill(buffer.begin(), buffer.begin() + end, kFiller);
  std::copy_n(text.begin(), size, buffer.begin() + end - size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Bench bench;
  Magazine& m = bench.m;
  if (size == 0) return 0;
  PlaceText(m.picture_buffer, static_cast<Placement>(data[0] % kPlacements), {data + 1, size - 1});
  m.reader = ReaderState{};
  m.load_buffer[0] = m.load_buffer[1] = 0;
  RenderPage(m);
  CheckHistory(m);
  uint32_t pages = 1;
  while (m.reader.end_of_text == 0) {
    NextPage(m);
    CheckHistory(m);
    Check(++pages <= kMostPages);
  }
  const uint16_t last_top = m.reader.history_top;
  NextPage(m);  // does nothing on the last page
  Check(m.reader.history_top == last_top);
  while (m.reader.history_top > 0) {
    PreviousPage(m);
    CheckHistory(m);
  }
  Check(m.reader.page_start == 0);
  for (int plane = 0; plane < kPlanes; ++plane) {
    for (uint32_t offset = kScreenBytes; offset < kPlaneBytes; ++offset) {
      Check(bench.pc.vga().PlaneByte(plane, static_cast<uint16_t>(offset)) == 0);
    }
  }
  return 0;
}
