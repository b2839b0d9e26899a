// The one rule for what an issue's entry may be, which the program checks at start-up and every
// verb of pelko-issue holds to: its stream lies within the issue's own bytes, ends within what
// the program reads of an entry, expands within the buffer without reaching before its start,
// and gives the size its kind has. What the program takes, the tools take, and no more.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "issue_format/decompress.h"
#include "issue_format/entry_kinds.h"

namespace pelko {

// How many of the issue's bytes the program reads for a stream at offset in an issue of
// issue_size bytes: 65,000, fewer near the issue's end, none from an offset at or past it.
uint32_t EntryReadSize(uint32_t offset, uint32_t issue_size);

// The damage of a stream that expands past the buffer, and of an entry too large for it.
inline constexpr char kPastTheBufferFault[] = "expands past 65,536 bytes";

struct CheckedEntry {
  DecompressResult result;
  std::string damage;  // empty when the program takes the entry
};

// Expands an entry's stream from read (the EntryReadSize bytes at offset) into output, a buffer
// of kBufferSize bytes, and says what is wrong with the stream, if anything ("stream runs past
// the end of the issue", "expands past 65,536 bytes", ...); its kind is judged apart.
CheckedEntry CheckStream(uint32_t offset, uint32_t issue_size, std::span<const uint8_t> read,
                         std::span<uint8_t> output);

// What is wrong with an expansion of this size for the kind ("expands to 10 bytes, the font has
// 4096"), or empty.
std::string KindSizeFault(EntryKind kind, uint32_t size);

}  // namespace pelko
