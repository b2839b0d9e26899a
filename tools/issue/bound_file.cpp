// Binding an issue to the program and reading it back out of a bound file.
#include "tools/issue/bound_file.h"

#include <algorithm>
#include <array>
#include <limits>

#include "overlay/format/bound_trailer.h"
#include "tools/issue/files.h"
#include "tools/issue/issue_checks.h"

namespace pelko::issue {
namespace {

constexpr std::array<uint8_t, 4> kElfMagic = {0x7F, 'E', 'L', 'F'};
constexpr auto kExecutable =
    std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
    std::filesystem::perms::others_exec;

// The size test comes first so that the comparison cannot run past the end of a shorter file.
bool IsNativeExecutable(std::span<const uint8_t> file) {
  return file.size() >= kElfMagic.size() &&
         std::equal(kElfMagic.begin(), kElfMagic.end(), file.begin());
}

// A file too short to hold a trailer gives an empty reading, not an error.
TrailerReading ReadTrailer(std::span<const uint8_t> file) {
  if (file.size() < kBoundTrailerSize) return {};
  return ReadBoundTrailer(file.last<kBoundTrailerSize>(), file.size());
}

}  // namespace

std::vector<uint8_t> ReadIssueBytes(const std::filesystem::path& path) {
  std::vector<uint8_t> file = ReadWholeFile(path);
  const TrailerReading reading = ReadTrailer(file);
  if (!reading.fault.empty()) throw IssueError(path.string() + ": " + reading.fault);
  if (!reading.issue && IsNativeExecutable(file)) {
    throw IssueError(path.string() + ": a program that carries no issue");
  }
  // With neither a trailer nor the ELF magic, the whole file is taken as a bare issue. Its content
  // is not checked here; BindFiles passes it to VerifyIssue.
  if (!reading.issue) return file;
  const auto start = file.begin() + reading.issue->start;
  return std::vector<uint8_t>(start, start + reading.issue->length);
}

// The trailer goes last because ReadTrailer looks for it in the final kBoundTrailerSize bytes. For
// a program of 1,000 bytes and an issue of 200 it is made from 1,000 and 200, and the issue begins
// at offset 1,000. The casts need sizes that fit 32 bits, which BindFiles checks beforehand.
std::vector<uint8_t> BindIssue(std::span<const uint8_t> program, std::span<const uint8_t> issue) {
  std::vector<uint8_t> bound(program.begin(), program.end());
  bound.insert(bound.end(), issue.begin(), issue.end());
  const BoundTrailer trailer = MakeBoundTrailer(
      {static_cast<uint32_t>(program.size()), static_cast<uint32_t>(issue.size())});
  bound.insert(bound.end(), trailer.begin(), trailer.end());
  return bound;
}

void BindFiles(const std::filesystem::path& issue_path, const std::filesystem::path& program_path,
               const std::filesystem::path& output) {
  const std::vector<uint8_t> issue = ReadIssueBytes(issue_path);
  const std::vector<std::string> problems = VerifyIssue(issue);
  if (!problems.empty()) {
    throw IssueError(issue_path.string() + ": not a sound issue: " + problems.front());
  }
  const std::vector<uint8_t> program = ReadWholeFile(program_path);
  if (!IsNativeExecutable(program)) {
    throw IssueError(program_path.string() + ": not a native executable");
  }
  const TrailerReading reading = ReadTrailer(program);
  // A faulty trailer is refused as well, so nothing is appended after one.
  if (reading.issue || !reading.fault.empty()) {
    throw IssueError(program_path.string() + ": already carries an issue");
  }
  // Room for the trailer is set aside, so the size of the whole bound file still fits 32 bits.
  constexpr size_t kLargest = std::numeric_limits<uint32_t>::max() - kBoundTrailerSize;
  if (program.size() + issue.size() > kLargest) {
    throw IssueError(output.string() + ": a bound file must stay below 4 GB");
  }
  WriteFileAtomically(output, BindIssue(program, issue));
  std::error_code error;
  // This replaces the whole mode with 0755. The output is already written, so a failure throws but
  // leaves the file there.
  std::filesystem::permissions(output, kExecutable, error);
  if (error) throw IssueError(output.string() + ": cannot make it executable");
}

std::filesystem::path ProgramBesideTool() {
  std::error_code error;
  // Linux links this path to the running program; if the link cannot be read, the working
  // directory stands in.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::current_path() : self.parent_path()) / "pelko";
}

}  // namespace pelko::issue
