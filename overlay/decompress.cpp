// The LZ91 decoder: flag bits in 16-bit control words, literals and back-references, expanded
// in one forward pass. Far from the ends of both spans, tokens are decoded without bound
// checks (every token then surely fits); near the ends, every read and write is checked.
#include "overlay/decompress.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace pelko {
namespace {

constexpr uint32_t kControlWordBits = 16;
constexpr uint32_t kSentinel = 1u << kControlWordBits;
constexpr uint32_t kLongMatchBias = 8192;
constexpr uint32_t kShortMatchBias = 256;
constexpr uint8_t kEndCode = 0;
constexpr uint8_t kMarker = 1;
constexpr uint32_t kLongestMatch = 256;
// The lengths of short matches by their two length bits.
constexpr uint32_t kShortLengths = 0x5342;
// Bytes one chunk copy moves: up to 15 literals; a match takes two chunks.
constexpr size_t kChunk = 16;
constexpr size_t kMatchChunk = 2 * kChunk;
// What one unchecked step may touch: up to 15 literals, a control word and a match's three
// bytes at the source; up to 15 literals and a match at the output (the stash reaches only 128
// bytes past the position).
constexpr size_t kSourceSlack = (kChunk - 1) + 2 + 3;
constexpr size_t kOutputSlack = (kChunk - 1) + kLongestMatch;
// Output already written before the unchecked path starts: more than any match it copies.
constexpr size_t kOutputLead = kMatchChunk;

uint32_t Word(const uint8_t* p) {
  return p[0] | (uint32_t{p[1]} << 8);
}

// The control word sits in the low 16 bits with a 1 above the bits not yet taken, so the
// word is spent exactly when only that 1 is left.
class Decoder {
 public:
  Decoder(std::span<const uint8_t> source, std::span<uint8_t> output)
      : src_(source.data()),
        src_size_(source.size()),
        out_(output.data()),
        out_size_(output.size()) {}

  DecompressResult Run();

 private:
  bool InFastZone() const {
    return src_size_ - sp_ >= kSourceSlack && out_size_ - op_ >= kOutputSlack && op_ >= kOutputLead;
  }
  std::optional<DecompressResult> FastTokens();
  std::optional<DecompressResult> CheckedToken();

  bool FetchControl() {
    if (src_size_ - sp_ < 2) return false;
    control_ = Word(src_ + sp_) | kSentinel;
    sp_ += 2;
    return true;
  }
  // Takes one flag bit into bit; false when the control word that must follow is missing.
  bool TakeBit(uint32_t& bit) {
    bit = control_ & 1;
    control_ >>= 1;
    return control_ != 1 || FetchControl();
  }
  bool HasBytes(size_t n) const { return src_size_ - sp_ >= n; }

  DecompressStatus CopyMatch(uint32_t distance, uint32_t length);
  DecompressResult Finish(DecompressStatus status) const {
    return {status, static_cast<uint32_t>(op_), static_cast<uint32_t>(sp_)};
  }

  const uint8_t* src_;
  size_t src_size_;
  uint8_t* out_;
  size_t out_size_;
  size_t sp_ = 0;
  size_t op_ = 0;
  uint32_t control_ = 1;
};

template <size_t n>
inline void Move(uint8_t* to, const uint8_t* from) {
  std::memcpy(to, from, n);
}

// 128 output bytes as they were, from a 64-byte step at or below the position, moved only
// in whole words so that the processor can forward each store to its load.
class Stash {
 public:
  static constexpr size_t kSize = 128;
  static constexpr size_t kStep = 64;
  void Load(const uint8_t* from) { std::memcpy(words_, from, sizeof words_); }
  // Drops the first 64 bytes and takes the 64 at from behind the rest.
  void Advance(const uint8_t* from) {
    std::memmove(words_, words_ + kWords / 2, sizeof words_ / 2);
    std::memcpy(words_ + kWords / 2, from, sizeof words_ / 2);
  }
  // Writes the bytes from offset on back to where they came from, at start.
  void PutBack(uint8_t* start, size_t offset) const {
    uint8_t bytes[kSize];
    std::memcpy(bytes, words_, sizeof bytes);
    std::memcpy(start + offset, bytes + offset, sizeof bytes - offset);
  }

 private:
  static constexpr size_t kWords = kSize / 8;
  uint64_t words_[kWords];
};

// Copies 1 to 16 bytes that do not overlap, exactly, with two chunks that may overlap each other.
inline void CopyShort(uint8_t* to, const uint8_t* from, uint32_t n) {
  if (n >= 8) {
    Move<8>(to, from);
    Move<8>(to + n - 8, from + n - 8);
  } else if (n >= 4) {
    Move<4>(to, from);
    Move<4>(to + n - 4, from + n - 4);
  } else {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// Copies a match with chunks of n bytes, the last one ending where the match ends. With a
// distance of n or more a chunk only reads bytes written before it.
template <size_t n>
inline void CopyByChunks(uint8_t* to, const uint8_t* from, uint32_t length) {
  uint32_t k = 0;
  for (; k + n <= length; k += n) Move<n>(to + k, from + k);
  if (k < length) Move<n>(to + length - n, from + length - n);
}

// Copies a match of bytes already written, exactly its length and nothing past it; nearer
// matches than a chunk repeat their pattern byte by byte.
inline void CopyMatchBytes(uint8_t* to, uint32_t distance, uint32_t length) {
  const uint8_t* from = to - distance;
  if (distance >= length && length <= 16) {
    CopyShort(to, from, length);
  } else if (distance >= 32 && length >= 32) {
    CopyByChunks<32>(to, from, length);
  } else if (distance >= length) {
    std::memcpy(to, from, length);
  } else if (distance >= 8) {
    CopyByChunks<8>(to, from, length);
  } else if (distance == 1) {
    std::memset(to, *from, length);
  } else {
    for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
  }
}

// Tokens with no bound checks but the reference's reach, while both spans surely hold the
// next step. Positions live in locals so that the stores into the output cannot make the
// compiler reload them.
//
// A step is the run of literals up to the next 0 flag, if any, then one match, with no jump on
// the length of the run or on the kind and length of the match: the literals are one chunk
// from the source, the match two chunks from the output, its kind picked by selects. (Copying
// an empty run as well costs the match-heavy pictures more than the jump costs the others.) A
// match's flags are read from the bits left in the control word and the word that stands next in
// the source, which is the next control word exactly when the match spends the current one. Only a
// word that ends in a literal, matches longer than two chunks or nearer than their length, the
// marker, the end code and faults leave that path.
//
// The bytes a chunk writes past the expansion are kept first in a stash of the output bytes
// at and above the position, and put back at the end, so that nothing past the expansion
// changes.
std::optional<DecompressResult> Decoder::FastTokens() {
  size_t sp = sp_, op = op_;
  uint32_t left = 31 - __builtin_clz(control_);  // flag bits not yet taken, 1 to 16
  uint32_t control = control_ & ((1u << left) - 1);
  const uint8_t* const src = src_;
  uint8_t* const out = out_;
  const size_t src_end = src_size_ - kSourceSlack, out_end = out_size_ - kOutputSlack;
  size_t stash_at = op & ~(Stash::kStep - 1);
  Stash stash;
  stash.Load(out + stash_at);
  std::optional<DecompressResult> done;
  while (sp <= src_end && op <= out_end) {
    if (op >= stash_at + Stash::kStep) {
      if (op >= stash_at + Stash::kSize) {  // after a long match every byte from op is untouched
        stash_at = op & ~(Stash::kStep - 1);
        stash.Load(out + stash_at);
      } else {  // every byte from at + 128 is untouched
        stash_at += Stash::kStep;
        stash.Advance(out + stash_at + Stash::kStep);
      }
    }

    // Literals up to the first 0 flag, but not the word's last flag: its byte stands behind the
    // next word. The bits above those left are 0, so the run ends by then.
    if (control & 1) {
      const uint32_t run = std::min<uint32_t>(__builtin_ctz(~control), left - 1);
      Move<kChunk>(out + op, src + sp);
      sp += run, op += run, left -= run;
      control >>= run;
      if (left == 1 && (control & 1)) {
        control = Word(src + sp);
        sp += 2, left = kControlWordBits;
        out[op++] = src[sp++];
        continue;
      }
    }

    const uint64_t flags = control | (uint64_t{Word(src + sp)} << left);
    const uint32_t long_match = (flags >> 1) & 1;
    const uint32_t taken = 4 - 2 * long_match;
    const uint32_t spent = taken >= left;
    sp += 2 * spent;
    left = left - taken + kControlWordBits * spent;
    // A word not spent keeps only its own bits, with 0 above them.
    control = static_cast<uint32_t>((spent ? flags : control) >> taken);

    const uint32_t low = src[sp], high = src[sp + 1], extra = src[sp + 2];
    const uint32_t with_extra = long_match & ((high & 7) == 0);
    sp += 1 + long_match + with_extra;
    // Flags 0 0 h l: h (bit 2) and l (bit 3), as flags & 0Ch, pick the nibble of 5342h that
    // holds 2h + l + 2.
    const uint32_t short_length = (kShortLengths >> (flags & 0xC)) & 0xF;
    // The end code and the marker (extra bytes 0 and 1) come out longer than any chunk.
    const uint32_t field_length = (high & 7) + 2, extra_length = uint8_t(extra - 2) + 3u;
    const uint32_t long_length =
        field_length ^ ((field_length ^ extra_length) & (0u - with_extra));  // no jump
    // The offset's high byte and bias are those of a long match or of a short one, with no jump.
    const uint32_t long_mask = 0u - long_match;
    const uint32_t bias = kShortMatchBias + ((kLongMatchBias - kShortMatchBias) & long_mask);
    const uint32_t distance = bias - ((((high >> 3) & long_mask) << 8) | low);
    const uint32_t length = short_length ^ ((short_length ^ long_length) & long_mask);
    // length <= distance <= op in one unsigned comparison, as op is never below a chunk here.
    const bool in_reach = distance - length <= op - length;
    if (in_reach & (length <= kMatchChunk)) {
      uint8_t chunk[kMatchChunk];
      std::memcpy(chunk, out + op - distance, sizeof chunk);  // all read before any is written
      std::memcpy(out + op, chunk, sizeof chunk);
      op += length;
      continue;
    }
    if (with_extra && extra == kMarker) continue;
    if (with_extra && extra == kEndCode) {
      done = DecompressResult{DecompressStatus::kOk, 0, 0};
      break;
    }
    if (distance > op) {
      done = DecompressResult{DecompressStatus::kReferenceBeforeStart, 0, 0};
      break;
    }
    CopyMatchBytes(out + op, distance, length);
    op += length;
  }
  if (op < stash_at + Stash::kSize) stash.PutBack(out + stash_at, op - stash_at);
  sp_ = sp, op_ = op, control_ = control | (1u << left);
  if (done) return Finish(done->status);
  return std::nullopt;
}

DecompressStatus Decoder::CopyMatch(uint32_t distance, uint32_t length) {
  if (distance > op_) return DecompressStatus::kReferenceBeforeStart;
  if (out_size_ - op_ < length) return DecompressStatus::kOutputOverflow;
  CopyMatchBytes(out_ + op_, distance, length);
  op_ += length;
  return DecompressStatus::kOk;
}

// One token, every read and write checked.
std::optional<DecompressResult> Decoder::CheckedToken() {
  uint32_t bit;
  if (!TakeBit(bit)) return Finish(DecompressStatus::kSourceOverrun);
  if (bit) {
    if (!HasBytes(1)) return Finish(DecompressStatus::kSourceOverrun);
    if (op_ == out_size_) return Finish(DecompressStatus::kOutputOverflow);
    out_[op_++] = src_[sp_++];
    return std::nullopt;
  }
  if (!TakeBit(bit)) return Finish(DecompressStatus::kSourceOverrun);
  uint32_t distance, length;
  if (bit == 0) {
    uint32_t high, low;
    if (!TakeBit(high) || !TakeBit(low) || !HasBytes(1)) {
      return Finish(DecompressStatus::kSourceOverrun);
    }
    length = 2 * high + low + 2;
    distance = kShortMatchBias - src_[sp_++];
  } else {
    if (!HasBytes(2)) return Finish(DecompressStatus::kSourceOverrun);
    const uint32_t low = src_[sp_], high = src_[sp_ + 1];
    sp_ += 2;
    distance = kLongMatchBias - ((high >> 3) * 256 + low);
    length = (high & 7) + 2;
    if (length == 2) {
      if (!HasBytes(1)) return Finish(DecompressStatus::kSourceOverrun);
      const uint8_t extra = src_[sp_++];
      if (extra == kEndCode) return Finish(DecompressStatus::kOk);
      if (extra == kMarker) return std::nullopt;
      length = extra + 1u;
    }
  }
  const DecompressStatus status = CopyMatch(distance, length);
  if (status != DecompressStatus::kOk) return Finish(status);
  return std::nullopt;
}

DecompressResult Decoder::Run() {
  if (!FetchControl()) return Finish(DecompressStatus::kSourceOverrun);
  for (;;) {
    if (InFastZone()) {
      if (const std::optional<DecompressResult> done = FastTokens()) return *done;
    }
    if (const std::optional<DecompressResult> done = CheckedToken()) return *done;
  }
}

}  // namespace

DecompressResult Decompress(std::span<const uint8_t> source, std::span<uint8_t> output) {
  return Decoder(source, output).Run();
}

}  // namespace pelko
