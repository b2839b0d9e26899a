// The one rule for what the program takes of an issue, and the order in which its faults are
// told: the test word, the directory, then every entry the program reads, in slot order (its
// stream, then the size its index's kind has, or that one of the program's own entries is
// missing), then the farewell text, then the menu tree. Start-up shows the first finding,
// `verify` lists them all, `build` refuses entries that would give any.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "issue_format/decompress.h"

namespace pelko {

// The finding for a header without the test word: the words of start-up's own message for it.
inline constexpr char kNoTestWordFinding[] = "test word not found";

// Reads the issue's bytes from offset into `into`, as many as there are; how many arrived.
using IssueBytesReader = std::function<size_t(uint32_t offset, std::span<uint8_t> into)>;

// One entry as the program reads it.
struct EntryReading {
  uint16_t slot = 0;
  uint32_t offset = 0;
  DecompressResult result;  // source_size: the stream's bytes through the end code
  std::string damage;       // the words after "entry N: " of its finding; empty if it has none
};

// Each entry's expansion, as far as its stream allows, while it lies in the check's buffer.
using ExpandedEntryUse =
    std::function<void(const EntryReading& entry, std::span<const uint8_t> expanded)>;

struct CheckedIssue {
  std::vector<std::string> findings;  // empty when the program plays the issue
  bool test_word = false;
  uint16_t directory_at = 0;
  std::vector<uint32_t> directory;  // 512 slots; empty when the test word or directory is not
  // An issue that carries its own tree has every used slot read; one without, entries 0-60 and
  // a farewell text of its own.
  bool own_tree = false;
  std::vector<EntryReading> entries;              // in slot order
  std::vector<uint8_t> menu_tree, farewell_text;  // the issue's own, expanded, where it has them
};

// The issue of issue_size bytes that read gives, checked as start-up checks it.
CheckedIssue CheckIssue(uint32_t issue_size, const IssueBytesReader& read,
                        const ExpandedEntryUse& use = {});
CheckedIssue CheckIssue(std::span<const uint8_t> issue, const ExpandedEntryUse& use = {});

// The same rule for entries already expanded, by slot (build's, before it writes them): entries
// 0-60 or, with a tree in slot 511, the program's own, each of its index's kind; the farewell
// text and the tree. Findings in the same words and order, "entry N: ..." first.
std::vector<std::string> ExpandedIssueFindings(const std::map<int, std::vector<uint8_t>>& entries);

}  // namespace pelko
