// Telling the common files that are no issue by their first bytes.
#include "issue_format/file_kind.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <vector>

#include "issue_format/bound_trailer.h"
#include "issue_format/little_endian.h"
#include "issue_format/overlay_layout.h"

namespace pelko {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kElfMagic =
    "\x7f"
    "ELF";
constexpr std::string_view kDosMagic = "MZ";
constexpr std::string_view kPeSignature{"PE\0\0", 4};
constexpr size_t kPeHeaderPositionOffset = 0x3C;
// A ZIP archive opens with a local file header, or with the end record when it is empty.
constexpr std::array<std::string_view, 2> kZipMagics = {"PK\x03\x04", "PK\x05\x06"};

bool StartsWith(std::span<const uint8_t> bytes, std::string_view magic, size_t at = 0) {
  return bytes.size() >= at + magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin() + at,
                    [](char m, uint8_t b) { return static_cast<uint8_t>(m) == b; });
}

bool CarriesTestWord(std::span<const uint8_t> head) {
  return head.size() >= kTestWordOffset + 2 && ReadWord(head, kTestWordOffset) == kOverlayTestWord;
}

// Letters, in any 8-bit code page, and the white space and end-of-file mark of text files.
bool IsText(std::span<const uint8_t> head) {
  return std::all_of(head.begin(), head.end(), [](uint8_t b) {
    return (b >= 0x20 && b != 0x7F) || b == '\t' || b == '\n' || b == '\r' || b == '\f' ||
           b == 0x1A;
  });
}

}  // namespace

// A DOS header whose word at 0x3C leads to the signature of a Windows program.
bool IsWindowsProgram(std::span<const uint8_t> head) {
  if (!StartsWith(head, kDosMagic) || head.size() < kPeHeaderPositionOffset + 4) return false;
  return StartsWith(head, kPeSignature, ReadDoubleWord(head, kPeHeaderPositionOffset));
}

std::string PlainFileKind(std::span<const uint8_t> head, uint64_t size) {
  if (size == 0) return "an empty file";
  if (CarriesTestWord(head)) return {};
  if (StartsWith(head, kPngSignature)) return "a PNG picture";
  for (std::string_view magic : kZipMagics) {
    if (StartsWith(head, magic)) return "a ZIP archive";
  }
  if (StartsWith(head, kElfMagic)) return "a program with no issue bound to it";
  // Any other DOS program may be a damaged issue, which the header's checks describe better.
  if (StartsWith(head, kDosMagic)) return IsWindowsProgram(head) ? "a Windows program" : "";
  if (IsText(head)) return "a text file";
  return {};
}

std::string SpecialFileKind(const std::filesystem::file_status& status) {
  namespace fs = std::filesystem;
  if (!fs::exists(status) || fs::is_regular_file(status) || fs::is_directory(status)) return {};
  if (fs::is_fifo(status)) return "a FIFO";
  if (fs::is_character_file(status) || fs::is_block_file(status)) return "a device";
  if (fs::is_socket(status)) return "a socket";
  return "a special file";
}

std::string PlainFileKindOf(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_directory(status)) return "a folder";
  if (!std::filesystem::is_regular_file(status)) return SpecialFileKind(status);
  const uint64_t size = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  if (error || !in) return {};
  if (size >= kBoundTrailerSize) {
    BoundTrailer trailer{};
    in.seekg(static_cast<std::streamoff>(size - kBoundTrailerSize));
    in.read(reinterpret_cast<char*>(trailer.data()), trailer.size());
    const TrailerReading reading = ReadBoundTrailer(trailer, size);
    if (!in || reading.issue || !reading.fault.empty()) return {};
    in.seekg(0);
  }
  std::vector<uint8_t> head(std::min<uint64_t>(size, kFileKindHeadSize));
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  if (!in) return {};
  return PlainFileKind(head, size);
}

std::string NotAnIssueFile(const std::filesystem::path& path, const std::string& kind) {
  return path.string() + ": " + kind + ", not an issue file";
}

}  // namespace pelko
