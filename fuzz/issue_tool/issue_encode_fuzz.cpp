// The encoder that build uses, on arbitrary entry bytes and marker positions: the optimal and
// the greedy stream both expand to exactly the entry, through their end code, with the marker
// once after the token that reaches its position (none if the entry is shorter); the optimal
// stream is never the longer.
#include <cstdint>
#include <vector>

#include "fuzz/issue_tool/fuzz_support.h"
#include "issue_format/entry_kinds.h"
#include "tools/issue/encoder/lz91_encoder.h"
#include "tools/issue/encoder/lz91_greedy.h"
#include "tools/issue/encoder/lz91_walk.h"

using namespace pelko;
using namespace pelko::issue;

namespace {

constexpr size_t kMarkerBytes = 2;

std::vector<uint8_t> ExpectRoundTrip(const std::vector<uint8_t>& stream,
                                     std::span<const uint8_t> entry, uint32_t marker_at) {
  std::vector<uint8_t> output(kBufferSize);
  size_t markers = 0;
  bool marker_in_place = true;
  uint32_t before_start = 0, before_end = 0;  // the token before the one walked
  const DecompressResult result = WalkStream(stream, output, [&](const WalkedToken& token) {
    if (token.kind == WalkedToken::Kind::kMarker) {
      ++markers;
      marker_in_place = before_start < marker_at && before_end >= marker_at;
    }
    before_start = token.output_at;
    before_end = token.output_at + token.length;
  });
  fuzz::Expect(result.status == DecompressStatus::kOk);
  fuzz::Expect(result.source_size == stream.size());
  fuzz::Expect(
      std::equal(entry.begin(), entry.end(), output.begin(), output.begin() + result.output_size));
  fuzz::Expect(result.output_size == entry.size());
  fuzz::Expect(markers == (entry.size() >= marker_at ? 1u : 0u) && marker_in_place);
  return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kMarkerBytes) return 0;
  const std::span<const uint8_t> entry(data + kMarkerBytes, size - kMarkerBytes);
  const uint32_t marker_at = 1 + (data[0] | data[1] << 8) % (entry.size() + 1);
  const size_t optimal = ExpectRoundTrip(EncodeOptimal(entry, marker_at), entry, marker_at).size();
  const size_t greedy = ExpectRoundTrip(EncodeGreedy(entry, marker_at), entry, marker_at).size();
  fuzz::Expect(optimal <= greedy);
  return 0;
}
