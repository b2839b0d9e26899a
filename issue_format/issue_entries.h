// An issue file's entries, found as the program finds them (the issue part of a bound program
// too, the test word, the directory) and expanded one at a time when asked for. Faults are told
// rather than thrown: the page's build catches exceptions in a few functions only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelko {

class IssueEntries {
 public:
  // A copy of the file's issue part and its directory.
  explicit IssueEntries(std::span<const uint8_t> file);

  // Why the file holds no issue; empty when it does.
  const std::string& fault() const { return fault_; }

  bool Used(int slot) const;

  struct Entry {
    std::vector<uint8_t> bytes;  // as the program loads it
    std::string damage;          // why it cannot be expanded; empty when it can
  };
  Entry Expanded(int slot) const;

 private:
  std::string fault_;
  std::vector<uint8_t> issue_;
  std::vector<uint32_t> directory_;
};

// The slots whose entries differ between the two issues: used in one only, or expanded to other
// bytes.
std::vector<int> ChangedSlots(const IssueEntries& before, const IssueEntries& after);

}  // namespace pelko
