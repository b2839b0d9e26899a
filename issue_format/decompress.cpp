// The LZ91 decoder: flag bits in 16-bit control words, literals and back-references, expanded
// in one forward pass with every read and write checked.
#include "issue_format/decompress.h"

#include <cstring>

#include "issue_format/little_endian.h"
#include "issue_format/lz91_format.h"

namespace pelko {
namespace {

// The control word sits in the low 16 bits with a 1 above the bits not yet taken, so the
// word is spent exactly when only that 1 is left.
constexpr uint32_t kSentinel = 1u << kControlWordBits;

// A match nearer than its length repeats its pattern, so only a far one is copied at once
// (measured on the demo issue's pictures: 1.1 to 3 times faster than copying bytes alone).
void CopyMatch(uint8_t* to, uint32_t distance, uint32_t length) {
  const uint8_t* from = to - distance;
  if (distance >= length) {
    std::memcpy(to, from, length);
  } else if (distance == 1) {
    std::memset(to, *from, length);
  } else {
    for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
  }
}

}  // namespace

// The positions live in locals, never in memory that a byte of output could alias, so the
// compiler keeps them in registers across the stores (measured: twice as fast as members).
DecompressResult Decompress(std::span<const uint8_t> source, std::span<uint8_t> output) {
  const uint8_t* const src = source.data();
  uint8_t* const out = output.data();
  size_t sp = 0, op = 0;
  uint32_t control = 1;
  auto finish = [&](DecompressStatus status) {
    return DecompressResult{status, static_cast<uint32_t>(op), static_cast<uint32_t>(sp)};
  };
  auto has_bytes = [&](size_t n) { return source.size() - sp >= n; };
  auto fetch_control = [&] {
    if (!has_bytes(2)) return false;
    control = ReadWord(source, sp) | kSentinel;
    sp += 2;
    return true;
  };
  // Takes one flag bit; false when the control word that must follow is missing.
  auto take_bit = [&](uint32_t& bit) {
    bit = control & 1;
    control >>= 1;
    return control != 1 || fetch_control();
  };
  if (!fetch_control()) return finish(DecompressStatus::kSourceOverrun);
  for (;;) {
    uint32_t bit;
    if (!take_bit(bit)) return finish(DecompressStatus::kSourceOverrun);
    if (bit) {  // a literal
      if (!has_bytes(1)) return finish(DecompressStatus::kSourceOverrun);
      if (op == output.size()) return finish(DecompressStatus::kOutputOverflow);
      out[op++] = src[sp++];
      continue;
    }
    if (!take_bit(bit)) return finish(DecompressStatus::kSourceOverrun);
    uint32_t distance, length;
    if (bit == 0) {  // a short match
      uint32_t high, low;
      if (!take_bit(high) || !take_bit(low) || !has_bytes(1)) {
        return finish(DecompressStatus::kSourceOverrun);
      }
      length = 2 * high + low + kShortMatchMinLength;
      distance = kShortMatchBias - src[sp++];
    } else {  // a long match, the marker or the end code
      if (!has_bytes(2)) return finish(DecompressStatus::kSourceOverrun);
      const uint32_t low = src[sp], high = src[sp + 1];
      sp += 2;
      distance = kLongMatchBias - ((high >> 3) * 256 + low);
      length = (high & 7) + 2;
      if (length == 2) {
        if (!has_bytes(1)) return finish(DecompressStatus::kSourceOverrun);
        const uint8_t extra = src[sp++];
        if (extra == kEndCodeExtra) return finish(DecompressStatus::kOk);
        if (extra == kMarkerExtra) continue;
        length = extra + 1u;
      }
    }
    if (distance > op) return finish(DecompressStatus::kReferenceBeforeStart);
    if (output.size() - op < length) return finish(DecompressStatus::kOutputOverflow);
    CopyMatch(out + op, distance, length);
    op += length;
  }
}

}  // namespace pelko
