// The issue file: a small DOS executable whose header carries the test word and the
// directory's position, the 512-slot directory behind its load image, then the 61 streams.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "issue_format/decompress.h"
#include "issue_format/issue_words.h"
#include "issue_format/overlay_layout.h"
#include "tools/issue/file/issue_slots.h"

namespace pelko::issue {

using Bytes = std::vector<uint8_t>;

// The zero bytes that follow a stream of this length.
inline constexpr size_t StreamPadding(size_t stream_size) {
  return (kStreamAlignment - stream_size % kStreamAlignment) % kStreamAlignment +
         kStreamTrailingZeros;
}

// The executable's header and load image: a program that prints a note and exits.
Bytes ExecutablePart();

// The file for the issue's streams, one a directory slot in slot order; a slot past the streams
// or with an empty stream (a stream holds at least its end code) stays unused.
Bytes LayOutIssue(std::span<const Bytes> streams);

// The directory slots that hold a stream in a file that LayOutIssue made, read from the
// directory alone: what `build` reports without expanding what it has just encoded.
size_t UsedSlotCount(std::span<const uint8_t> laid_out);

// Encodes the expanded entries, each in its slot, with the optimal parse and lays them out; the
// other slots stay unused. Throws IssueError for a stream longer than the program reads of an
// entry, naming sources[slot] if given.
using SlotEntries = std::map<int, Bytes>;
Bytes BuildIssueInSlots(const SlotEntries& entries, const std::map<int, std::string>& sources = {});

// One entry of an issue file, read back as the program reads it.
struct ReadEntry {
  int slot = 0;
  SlotKind kind = SlotKind::kUnnamed;
  uint32_t offset = 0;
  DecompressResult result;  // source_size: the stream's bytes through the end code
  Bytes expanded;
  std::string damage;  // why the program refuses the entry at start-up; empty if it takes it
};

// The directory and the entries of a file, with what the program finds wrong with it.
struct ReadIssue {
  // Every finding of the program's check, in its order ("entry 38: not in the issue",
  // "farewell text: ..."); empty when it plays the issue, whatever else differs from what build
  // writes.
  std::vector<std::string> damage;
  uint16_t directory_at = 0;
  std::vector<uint32_t> directory;  // 512 slots; empty when the header or directory is unsound
  // In slot order, each expanded as far as its stream allows: entries 0-60 (entries[i] is entry
  // i) and a farewell text of its own, or for an issue with its own tree every used slot.
  std::vector<ReadEntry> entries;
  bool own_tree = false;
  IssueWords words;  // from slot 509 where the issue keeps its own words there

  const ReadEntry* InSlot(int slot) const;
};
ReadIssue ReadIssueFile(std::span<const uint8_t> file);

// The issue, when the program plays it. Throws IssueError "name: " (if any) and the first damage.
ReadIssue ReadPlayableIssue(std::span<const uint8_t> file, const std::string& name);

}  // namespace pelko::issue
