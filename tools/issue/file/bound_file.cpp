// Binding an issue to the program and reading it back out of a bound file.
#include "tools/issue/file/bound_file.h"

#include <algorithm>
#include <array>

#include "issue_format/bound_trailer.h"
#include "issue_format/file_kind.h"
#include "platform/environment.h"
#include "platform/running_program.h"
#include "platform/utf8_path.h"
#include "tools/issue/file/issue_checks.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/file/native_program.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

// Joins a program, an issue and a trailer into one executable, and uses the trailer at the end of
// such a file to get the issue back. Reading starts from the last bytes, whose start and length
// select the range to load; a file without a trailer is read whole as an issue. BindFiles runs its
// checks on both inputs before it writes, so a refused input leaves the output untouched.
// FindProgram supplies a program path when one has to be searched for.
constexpr auto kExecutable =
    std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
    std::filesystem::perms::others_exec;

TrailerReading ReadTrailer(std::span<const uint8_t> file) {
  // Too short for a trailer counts as carrying no issue, not as a fault.
  if (file.size() < kBoundTrailerSize) return {};
  return ReadBoundTrailer(file.last<kBoundTrailerSize>(), file.size());
}

// The trailer at the end of a regular file, read without the rest of it.
TrailerReading ReadTrailerOf(const std::filesystem::path& path, uint64_t size) {
  if (size < kBoundTrailerSize) return {};
  const std::vector<uint8_t> last =
      ReadFileRange(path, size - kBoundTrailerSize, kBoundTrailerSize);
  return ReadBoundTrailer(std::span(last).first<kBoundTrailerSize>(), size);
}

}  // namespace

std::vector<uint8_t> ReadIssueBytes(const std::filesystem::path& path) {
  const std::string kind = PlainFileKindOf(path);
  if (!kind.empty()) throw IssueError(NotAnIssueFile(path, kind));
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(path, error);
  // On failure file_size returns the largest uint64_t, so error is tested before size is used.
  const uint64_t size = regular ? std::filesystem::file_size(path, error) : 0;
  if (!regular || error) {  // refused by name: a device, a FIFO or nothing
    return ReadFileUpTo(path, kLargestIssueFileSize, "an issue file");
  }
  const TrailerReading reading = ReadTrailerOf(path, size);
  // Damage stops here; otherwise the whole bound file would be read as if it were an issue.
  if (!reading.fault.empty()) throw IssueError(path.string() + ": " + reading.fault);
  if (reading.issue) {
    // Just the issue's range is loaded, so the program's size does not count towards
    // kLargestIssueFileSize.
    return ReadFileRange(path, reading.issue->start, reading.issue->length);
  }
  return ReadFileUpTo(path, kLargestIssueFileSize, "an issue file");
}

std::string BoundProgramFault(const std::filesystem::path& path) {
  std::error_code error;
  const uint64_t size = std::filesystem::file_size(path, error);
  // An unreadable size gives the same empty answer as a file that binds no issue.
  if (error) return {};
  const TrailerReading reading = ReadTrailerOf(path, size);
  if (!reading.issue) return {};
  // The issue's start is also the program's length, so this range is the program alone.
  const std::string fault = ProgramFault(ReadFileRange(path, 0, reading.issue->start));
  return fault.empty() ? fault : "the program before the issue: " + fault;
}

std::vector<uint8_t> BindIssue(std::span<const uint8_t> program, std::span<const uint8_t> issue) {
  std::vector<uint8_t> bound(program.begin(), program.end());
  bound.insert(bound.end(), issue.begin(), issue.end());
  // For a program of 1,000 bytes and an issue of 300, the trailer records 1000 and 300 and itself
  // begins at byte 1,300. Both sizes must fit 32 bits, or the casts would cut them.
  const BoundTrailer trailer = MakeBoundTrailer(
      {static_cast<uint32_t>(program.size()), static_cast<uint32_t>(issue.size())});
  bound.insert(bound.end(), trailer.begin(), trailer.end());
  return bound;
}

void BindFiles(const std::filesystem::path& issue_path, const std::filesystem::path& program_path,
               const std::filesystem::path& output) {
  // The issue may come from a bound program too: its issue alone is taken, without the program or
  // trailer.
  const std::vector<uint8_t> issue = ReadIssueBytes(issue_path);
  // Notes do not prevent binding; damage does, and its first line is reported.
  const std::vector<std::string> damage = VerifyIssue(issue).damage;
  if (!damage.empty()) {
    throw IssueError(issue_path.string() + ": not a sound issue: " + damage.front());
  }
  const std::vector<uint8_t> program =
      ReadFileUpTo(program_path, kLargestBoundProgramSize, "a program to bind");
  if (const std::string fault = ProgramFault(program); !fault.empty()) {
    throw IssueError(program_path.string() + ": " + fault);
  }
  const TrailerReading reading = ReadTrailer(program);
  // A faulty trailer is refused as well as a good one, so a new issue is not stacked on the
  // remains of another.
  if (reading.issue || !reading.fault.empty()) {
    throw IssueError(program_path.string() + ": already carries an issue");
  }
  WriteFileAtomically(output, BindIssue(program, issue));
  std::error_code error;
  // Replaces the file's whole mode, after the write; if this fails, the output already exists and
  // stays.
  std::filesystem::permissions(output, kExecutable, error);
  if (error) throw IssueError(output.string() + ": cannot make it executable");
}

std::filesystem::path FindProgram() {
  const std::filesystem::path self = platform::RunningProgram();
  // With no known path for the running tool, the search starts from the current folder.
  const std::filesystem::path tools =
      self.empty() ? std::filesystem::current_path() : self.parent_path();
  const std::filesystem::path pelko = platform::ProgramFileName("pelko");
  // Installed, pelko shares the tool's folder; in the build tree it is app/pelko beside
  // tools/issue/.
  for (const std::filesystem::path& beside : {tools / pelko, tools / ".." / ".." / "app" / pelko}) {
    // Normalising works on the text alone: /b/tools/issue/../../app/pelko becomes /b/app/pelko.
    if (platform::IsProgramFile(beside)) return beside.lexically_normal();
  }
  // Folder order decides: the first that holds the program wins.
  for (const std::filesystem::path& folder : platform::SearchPathFolders()) {
    if (platform::IsProgramFile(folder / pelko)) return folder / pelko;
  }
  throw IssueError("no pelko to bind: none beside pelko-issue in " + platform::Utf8Text(tools) +
                   " nor on PATH; name one with --program FILE");
}

}  // namespace pelko::issue
