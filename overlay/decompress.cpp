// The LZ91 decoder: flag bits in 16-bit control words, literals and back-references, expanded
// in one forward pass with every read and write checked against its span.
#include "overlay/decompress.h"

#include <cstring>

namespace pelko {
namespace {

constexpr uint32_t kControlWordBits = 16;
constexpr uint32_t kLongMatchBias = 8192;
constexpr uint32_t kShortMatchBias = 256;
constexpr uint8_t kEndCode = 0;
constexpr uint8_t kMarker = 1;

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
  bool FetchControl() {
    if (src_size_ - sp_ < 2) return false;
    control_ = (src_[sp_] | (uint32_t{src_[sp_ + 1]} << 8)) | (1u << kControlWordBits);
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
  uint32_t BitsLeft() const { return 31 - __builtin_clz(control_); }

  void CopyLiterals();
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

// Copies the run of literals that the flag bits announce from here, up to the first 0 flag
// (not taken), when both spans surely hold them; the checked path below handles the rest.
// The literal whose flag is the word's last bit comes after the next word: it is left too.
void Decoder::CopyLiterals() {
  const uint32_t left = BitsLeft();
  uint32_t ones = __builtin_ctz(~control_);
  if (ones >= left) ones = left - 1;  // the last one is taken through TakeBit
  if (ones > 0) {
    if (!HasBytes(ones) || out_size_ - op_ < ones) return;
    std::memcpy(out_ + op_, src_ + sp_, ones);
    sp_ += ones;
    op_ += ones;
    control_ >>= ones;
  }
}

DecompressStatus Decoder::CopyMatch(uint32_t distance, uint32_t length) {
  if (distance > op_) return DecompressStatus::kReferenceBeforeStart;
  if (out_size_ - op_ < length) return DecompressStatus::kOutputOverflow;
  uint8_t* to = out_ + op_;
  const uint8_t* from = to - distance;
  if (distance >= length) {
    std::memcpy(to, from, length);
  } else if (distance == 1) {
    std::memset(to, *from, length);
  } else {
    for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
  }
  op_ += length;
  return DecompressStatus::kOk;
}

DecompressResult Decoder::Run() {
  if (!FetchControl()) return Finish(DecompressStatus::kSourceOverrun);
  for (;;) {
    if (control_ & 1) CopyLiterals();
    uint32_t bit;
    if (!TakeBit(bit)) return Finish(DecompressStatus::kSourceOverrun);
    if (bit) {
      if (!HasBytes(1)) return Finish(DecompressStatus::kSourceOverrun);
      if (op_ == out_size_) return Finish(DecompressStatus::kOutputOverflow);
      out_[op_++] = src_[sp_++];
      continue;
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
        if (extra == kMarker) continue;
        length = extra + 1u;
      }
    }
    const DecompressStatus status = CopyMatch(distance, length);
    if (status != DecompressStatus::kOk) return Finish(status);
  }
}

}  // namespace

DecompressResult Decompress(std::span<const uint8_t> source, std::span<uint8_t> output) {
  return Decoder(source, output).Run();
}

}  // namespace pelko
