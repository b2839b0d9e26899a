// The plain LZ91 decoder: one flag bit at a time, every byte checked, each token handed to a
// visitor. It is the oracle for the decoder's tests and the stream analysis of `verify`.
#pragma once

#include <cstdint>
#include <span>

#include "issue_format/decompress.h"
#include "issue_format/little_endian.h"
#include "issue_format/lz91_format.h"

namespace pelko::issue {

// Decodes an LZ91 stream into a buffer of fixed size and reports each token before its bytes are
// written. WalkStream draws flag bits from 16-bit control words that lie among the data bytes, and
// the flags decide which data bytes to read next. The read and write positions, sp and op, are
// shared by its small lambdas and returned with the status, so a failure also tells how far
// decoding came.
struct WalkedToken {
  enum class Kind { kLiteral, kShortMatch, kLongMatch, kExtraMatch, kMarker, kEnd } kind;
  uint32_t output_at;  // output position at the start of the token
  uint32_t length;     // output bytes (0 for the marker and the end)
  uint32_t distance;   // matches only
};

template <class Visit>
DecompressResult WalkStream(std::span<const uint8_t> source, std::span<uint8_t> output,
                            Visit&& visit) {
  size_t sp = 0, op = 0;
  uint32_t control = 0, bits = 0;
  // Captures by reference, so it reports the positions at the moment of the call.
  auto done = [&](DecompressStatus status) {
    return DecompressResult{status, static_cast<uint32_t>(op), static_cast<uint32_t>(sp)};
  };
  auto fetch = [&] {
    if (source.size() - sp < 2) return false;
    control = ReadWord(source, sp);
    sp += 2;
    bits = kControlWordBits;
    return true;
  };
  auto take = [&](uint32_t& bit) {
    bit = control & 1;
    control >>= 1;
    // The next control word is fetched as soon as the last bit is used, not when another is
    // needed. It therefore lies before the data bytes of the token whose flag emptied the word,
    // and a stream that stops there is an overrun.
    return --bits > 0 || fetch();
  };
  auto byte = [&](uint32_t& value) {
    if (sp == source.size()) return false;
    value = source[sp++];
    return true;
  };
  if (!fetch()) return done(DecompressStatus::kSourceOverrun);
  for (;;) {
    uint32_t flag, value;
    if (!take(flag)) return done(DecompressStatus::kSourceOverrun);
    if (flag) {
      if (sp == source.size()) return done(DecompressStatus::kSourceOverrun);
      if (op == output.size()) return done(DecompressStatus::kOutputOverflow);
      visit(WalkedToken{WalkedToken::Kind::kLiteral, static_cast<uint32_t>(op), 1, 0});
      output[op++] = source[sp++];
      continue;
    }
    if (!take(flag)) return done(DecompressStatus::kSourceOverrun);
    WalkedToken token{WalkedToken::Kind::kShortMatch, static_cast<uint32_t>(op), 0, 0};
    if (flag == 0) {
      uint32_t high, low;
      if (!take(high) || !take(low) || !byte(value)) return done(DecompressStatus::kSourceOverrun);
      // Two flag bits give lengths 2 to 5: high 1 and low 0 make 4.
      token.length = 2 * high + low + 2;
      token.distance = kShortMatchBias - value;
    } else {
      uint32_t extra;
      if (source.size() - sp < 2) return done(DecompressStatus::kSourceOverrun);
      const uint32_t low = source[sp], high = source[sp + 1];
      sp += 2;
      token.kind = WalkedToken::Kind::kLongMatch;
      // The second byte holds the offset's upper five bits above three length bits. With low 0x20
      // and high 0x0D the offset field is 256 + 32 = 288 and the length 5 + 2 = 7.
      token.distance = kLongMatchBias - ((high >> 3) * 256 + low);
      token.length = (high & 7) + 2;
      // Length bits of 0 mean that a further byte holds the length less one, up to 256, or one of
      // the low values kept for the marker and the end code.
      if (token.length == 2) {
        if (!byte(extra)) return done(DecompressStatus::kSourceOverrun);
        token.kind = WalkedToken::Kind::kExtraMatch;
        token.length = extra + 1;
        if (extra <= kMarkerExtra) {
          token.kind =
              extra == kEndCodeExtra ? WalkedToken::Kind::kEnd : WalkedToken::Kind::kMarker;
          token.length = token.distance = 0;
          visit(token);
          // The end code is the only way out with kOk; source bytes after it are not looked at.
          if (extra == kEndCodeExtra) return done(DecompressStatus::kOk);
          continue;
        }
      }
    }
    if (token.distance > op) return done(DecompressStatus::kReferenceBeforeStart);
    // op never passes the output's size, so this subtraction cannot wrap, and a match that fills
    // the output exactly is accepted.
    if (output.size() - op < token.length) return done(DecompressStatus::kOutputOverflow);
    visit(token);
    // Must copy byte by byte from the front, as a match may overlap its own output: distance 1 and
    // length 5 repeat the last byte five times.
    for (uint32_t k = 0; k < token.length; ++k, ++op) output[op] = output[op - token.distance];
  }
}

// The oracle: the plain decoder with no visitor.
inline DecompressResult ReferenceDecompress(std::span<const uint8_t> source,
                                            std::span<uint8_t> output) {
  return WalkStream(source, output, [](const WalkedToken&) {});
}

}  // namespace pelko::issue
