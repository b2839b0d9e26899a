// Building the entries of an arbitrary manifest over a folder of small sources (pictures as PNG
// and raw, the button bar, the font, articles, a raw source too large for any entry, a FIFO):
// either 61 entries that each fit their kind, so that start-up takes them, or a refusal naming a
// file.
#include <sys/stat.h>

#include <cstdint>
#include <string_view>

#include "fuzz/issue_tool/fuzz_support.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/overlay_layout.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/manifest/manifest.h"
#include "tools/issue/sources/png_files.h"
#include "tools/issue/sources/tga.h"

using namespace pelko;
using namespace pelko::issue;

namespace {

constexpr size_t kTooLargeForAnyEntry = 65536;

void WriteSources(const std::filesystem::path& folder) {
  const Picture picture{kPictureWidth, kPictureHeight, {}, Bytes(kPictureWidth * kPictureHeight)};
  const Picture bar{kBarWidth, kBarHeight, {}, Bytes(kBarWidth * kBarHeight)};
  WriteFileAtomically(folder / "p.png", EncodeIndexedPng(picture));
  WriteFileAtomically(folder / "p.bin", MakeTga(picture));
  WriteFileAtomically(folder / "bar.png", EncodeIndexedPng(bar));
  WriteFileAtomically(folder / "bar.bin", MakeTga(bar));
  WriteFileAtomically(folder / "font.bin", Bytes(kFontEntrySize));
  WriteFileAtomically(folder / "a.txt", std::string("|Title|\n@Ocolour\nplain\n"));
  WriteFileAtomically(folder / "big.bin", Bytes(kTooLargeForAnyEntry));
  // A source that never ends if opened: reading it waits for a writer. The fuzzing build is
  // Linux's alone.
  mkfifo((folder / "fifo").c_str(), 0600);
}

// Only sources inside the scratch folder are read: the fuzzer must not wander the machine.
bool StaysInFolder(const std::vector<ManifestEntry>& entries) {
  for (const ManifestEntry& entry : entries) {
    if (entry.source.is_absolute()) return false;
    for (const auto& part : entry.source) {
      if (part == "..") return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool written = (WriteSources(fuzz::Scratch()), true);
  (void)written;
  const std::filesystem::path manifest = fuzz::Scratch() / "m.toml";
  WriteFileAtomically(manifest, Bytes(data, data + size));
  try {
    if (!StaysInFolder(ReadManifest(manifest))) return 0;
    const SlotEntries entries = BuildEntries(manifest);
    // Entries keep to their index's kind, but for those that an issue's own menus open.
    const bool own_tree = entries.count(kMenuTreeSlot) != 0;
    for (const auto& [slot, entry] : entries) {
      const bool program_entry = IsProgramEntry(slot);
      if (slot >= kIssueEntryCount || (own_tree && !program_entry)) continue;
      const EntryKind kind = KindOfEntry(static_cast<uint16_t>(slot));
      fuzz::Expect(SizeFitsKind(kind, static_cast<uint32_t>(entry.size())));
    }
  } catch (const IssueError& error) {
    fuzz::Expect(std::string_view(error.what()).starts_with(fuzz::Scratch().string()));
  }
  return 0;
}
