// Bounded reads, and whole-file writes through a temporary file and a rename.
#include "tools/issue/files.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace pelko::issue {
namespace {

// Reads files within a bound or a range and replaces files as a whole, with failures thrown as
// IssueError under the caller's path. A write goes to a temporary file first, and only when its
// bytes are flushed does a rename put it in the target's place, so a failed write leaves the old
// file as it was.
constexpr size_t kReadChunk = 65536;

}  // namespace

std::vector<uint8_t> ReadFileUpTo(const std::filesystem::path& path, size_t limit,
                                  const std::string& what) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    throw IssueError(path.string() + ": is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IssueError(path.string() + ": cannot open");
  std::vector<uint8_t> bytes;
  char chunk[kReadChunk];
  // Goes at most one chunk past the limit, so an oversized file is noticed without reading all of
  // it; one of exactly the limit passes.
  while (in && bytes.size() <= limit) {
    in.read(chunk, sizeof chunk);
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
  }
  // The short read at the end of a file sets the fail and eof bits, so only the bad bit counts as
  // an error.
  if (in.bad()) throw IssueError(path.string() + ": cannot read");
  if (bytes.size() > limit) {
    throw IssueError(path.string() + ": more than " + Grouped(limit) + " bytes, the most " + what +
                     " has");
  }
  return bytes;
}

std::vector<uint8_t> ReadFileRange(const std::filesystem::path& path, uint64_t offset,
                                   size_t count) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IssueError(path.string() + ": cannot open");
  std::vector<uint8_t> bytes(count);
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  if (static_cast<size_t>(in.gcount()) != count) throw IssueError(path.string() + ": cannot read");
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    throw IssueError(path.string() + ": is a folder");
  const std::filesystem::path temporary =
      path.string() + ".tmp-" + std::to_string(static_cast<long>(getpid()));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Pushes the buffered bytes out, so that a full disk shows in the check below and not after
    // the rename.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw IssueError(path.string() + ": cannot write");
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw IssueError(path.string() + ": cannot write");
  }
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
  WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Grouped(size_t count) {
  std::string digits = std::to_string(count);
  constexpr size_t kGroup = 3;
  // Works from the right: 1234567 becomes 1234,567 and then 1,234,567. The strict comparison keeps
  // 123 from getting a comma in front.
  for (size_t at = digits.size(); at > kGroup; at -= kGroup) digits.insert(at - kGroup, ",");
  return digits;
}

}  // namespace pelko::issue
