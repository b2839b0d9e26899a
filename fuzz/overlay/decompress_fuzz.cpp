// Decompress on arbitrary streams against the plain reference decoder: the same status, the same
// sizes and the same whole output area, so that nothing past the expansion changes either. Each
// stream is expanded into the full 65,536 bytes and into areas that end at or just before the
// end of its expansion, where every overflow check counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "issue_format/decompress.h"
#include "tools/issue/encoder/lz91_walk.h"

namespace {

constexpr size_t kOutputArea = 65536;
constexpr uint8_t kUntouched = 0xA5;

// Returns the result of the reference, so that the next areas can be sized from it.
pelko::DecompressResult ExpectSameExpansion(std::span<const uint8_t> stream, size_t area) {
  std::vector<uint8_t> output(area, kUntouched), expected(area, kUntouched);
  const pelko::DecompressResult got = pelko::Decompress(stream, output);
  const pelko::DecompressResult want = pelko::issue::ReferenceDecompress(stream, expected);
  if (got.status != want.status || got.output_size != want.output_size ||
      got.source_size != want.source_size || output != expected) {
    std::abort();
  }
  return want;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> stream(data, size);
  const pelko::DecompressResult whole = ExpectSameExpansion(stream, kOutputArea);
  ExpectSameExpansion(stream, whole.output_size);
  if (whole.output_size > 0) ExpectSameExpansion(stream, whole.output_size - 1);
  return 0;
}
