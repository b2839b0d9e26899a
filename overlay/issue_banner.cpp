// Reading the issue's words entry quietly, before the Overlay is opened.
#include "overlay/issue_banner.h"

#include <cstdint>
#include <optional>

#include "context/magazine.h"
#include "issue_format/issue_words.h"
#include "overlay/overlay.h"

namespace pelko {
namespace {

std::optional<IssueWords> ReadWords(emu::Dos& dos, emu::FileHandle file) {
  const uint64_t size = dos.SeekToEnd(file).value_or(0);
  return ReadWordsOfFile(size, [&dos, file](uint64_t position, std::span<uint8_t> into) {
    // Positions past 32 bits lie outside any issue the program reads.
    if (position > UINT32_MAX || !dos.Seek(file, static_cast<uint32_t>(position))) return size_t{0};
    return size_t{dos.Read(file, into)};
  });
}

}  // namespace

IssueWords ReadOwnWords(Magazine& m) {
  emu::Dos& dos = m.pc.dos();
  const std::optional<emu::FileHandle> file = dos.Open(GetOwnPath(m));
  if (!file) return {};
  const std::optional<IssueWords> words = ReadWords(dos, *file);
  dos.Close(*file);
  return words.value_or(IssueWords{});
}

std::vector<uint8_t> BannerToPrint(const IssueWords& words) {
  if (words.banner.empty()) return {};
  std::vector<uint8_t> banner(words.banner.begin(), words.banner.end());
  banner.push_back('$');
  return banner;
}

}  // namespace pelko
