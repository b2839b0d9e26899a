// Bounded reads, and whole-file writes through a temporary file and a rename.
#include "tools/issue/sources/files.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>

#include "issue_format/file_kind.h"
#include "platform/new_file.h"
#include "platform/utf8_path.h"

namespace pelko::issue {

// Reads files under a size limit or by range, and writes files and folders so that the target's
// name appears only once its content is complete. Both writers take a fresh sibling name from
// UnusedNameBeside, fill it and rename it to the target; a failed write or rename removes it and
// throws. The sibling lies in the target's own parent folder, because a rename cannot in general
// cross file systems. Reading checks the kind and size of the file before it opens or allocates
// anything.
std::vector<uint8_t> ReadFileUpTo(const std::filesystem::path& path, size_t limit,
                                  const std::string& what) {
  namespace fs = std::filesystem;
  // The calls that take an error code do not throw filesystem_error, so a missing file ends as an
  // IssueError like the other failures.
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) throw IssueError(path.string() + ": is a folder");
  // Opening a FIFO waits for a writer and a terminal for a line: nothing but a regular file is
  // opened at all.
  const std::string special = SpecialFileKind(status);
  if (!special.empty()) throw IssueError(path.string() + ": " + special + ", not a regular file");
  const uintmax_t size = fs::file_size(path, error);
  if (error) throw IssueError(path.string() + ": cannot open");
  // A file of exactly limit bytes passes. The check stands before the allocation, so an oversized
  // file costs no memory.
  if (size > limit) {
    throw IssueError(path.string() + ": more than " + Grouped(limit) + " bytes, the most " + what +
                     " has");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IssueError(path.string() + ": cannot open");
  // No further than the size it had, though it grows while it is read.
  std::vector<uint8_t> bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (in.bad()) throw IssueError(path.string() + ": cannot read");
  // A file that shrank since file_size gives a short read, which sets the end and fail flags but
  // not bad; the vector is cut to what really arrived.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// All or nothing: a range that runs past the end of the file throws instead of returning the part
// that exists.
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

// Up to 16 candidates are handed to make, which must create the file or folder itself: testing for
// a free name first would leave a gap in which another process could take it.
std::filesystem::path UnusedNameBeside(
    const std::filesystem::path& path,
    const std::function<bool(const std::filesystem::path&)>& make) {
  static std::random_device source;
  constexpr int kTries = 16;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp-%08x%08x", source(), source());
    std::filesystem::path candidate = path;
    candidate += suffix;
    // Cleared so that an EEXIST left by an earlier call cannot pass for a taken name when make
    // fails without setting errno.
    errno = 0;
    if (make(candidate)) return candidate;
    // Only a taken name is worth another try; a missing parent or a lack of rights would fail the
    // same way under each new name.
    if (errno != EEXIST) break;
  }
  return {};
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    throw IssueError(path.string() + ": is a folder");
  // Created exclusively under a name no one can guess, so that nothing placed there beforehand
  // (a link to another file) is written through.
  int descriptor = -1;
  // The lambda leaves the open descriptor in the outer variable, so it is valid exactly when the
  // returned name is not empty.
  const std::filesystem::path temporary =
      UnusedNameBeside(path, [&descriptor](const std::filesystem::path& name) {
        descriptor = platform::CreateNewFile(name);
        return descriptor >= 0;
      });
  if (temporary.empty()) throw IssueError(path.string() + ": cannot write");
  // The file is closed before the rename or the removal below, as Windows can refuse either on an
  // open file.
  const bool written = platform::WriteAllAndClose(descriptor, bytes);
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, ignored);
    throw IssueError(path.string() + ": cannot write");
  }
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
  WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

namespace {

// The folder as an absolute path without a trailing separator.
std::filesystem::path FolderPlace(const std::filesystem::path& folder) {
  if (folder.empty()) throw IssueError(": cannot make the folder");
  const std::filesystem::path target = std::filesystem::absolute(folder).lexically_normal();
  // Normalising keeps a trailing separator: "a/b/" has an empty filename, and its parent_path is
  // "a/b". WriteNewFolder needs that last name to build the hidden one.
  return target.has_filename() ? target : target.parent_path();
}

}  // namespace

void RefuseUnlessNewFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path place = FolderPlace(folder);
  std::error_code error;
  if (fs::exists(place, error) && !(fs::is_directory(place, error) && fs::is_empty(place, error))) {
    throw IssueError(folder.string() + ": exists and is not an empty folder");
  }
}

void WriteNewFolder(const std::filesystem::path& folder, const std::vector<FolderFile>& files) {
  namespace fs = std::filesystem;
  // Refused before anything is created, so a wrong target leaves no parents or temporary folder
  // behind.
  RefuseUnlessNewFolder(folder);
  const fs::path place = FolderPlace(folder);
  std::error_code error;
  fs::create_directories(place.parent_path(), error);
  // Made exclusively under a name no one can guess: a folder placed there beforehand is not
  // written into.
  fs::path hidden = ".";
  // For "out/may" the working folder is "out/.may.tmp-" and 16 hexadecimal digits.
  hidden += place.filename();
  const fs::path temporary =
      UnusedNameBeside(place.parent_path() / hidden,
                       [](const fs::path& name) { return platform::CreateNewFolder(name); });
  if (temporary.empty()) throw IssueError(folder.string() + ": cannot make the folder");
  bool written = true;
  for (const FolderFile& file : files) {
    const fs::path path = temporary / platform::Utf8Path(file.name);
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()),
              static_cast<std::streamsize>(file.bytes.size()));
    // Flushed so that an error in the buffered bytes shows in the stream's state before it is
    // tested; the destructor would swallow it.
    out.flush();
    written = written && out;
  }
  // A successful rename clears error, so what create_directories left there does not count. On
  // POSIX a rename replaces an empty folder but fails on a filled one, so files that appeared
  // there since the check are kept.
  if (written) fs::rename(temporary, place, error);
  if (!written || error) {
    fs::remove_all(temporary, error);
    throw IssueError(folder.string() + ": cannot write");
  }
}

}  // namespace pelko::issue
