// extract on arbitrary files: a refusal naming the file before anything is written, or sources
// and a manifest that build back to every entry exactly (when every entry has a size its kind
// allows; build refuses the others, as start-up would).
#include <cstdint>
#include <string_view>

#include "fuzz/issue_tool/fuzz_support.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/overlay_layout.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/manifest/extract.h"
#include "tools/issue/manifest/manifest.h"

using namespace pelko;
using namespace pelko::issue;

namespace {

bool EveryEntryFitsItsKind(const ReadIssue& issue) {
  for (int i = 0; i < kIssueEntryCount; ++i) {
    const uint32_t size = static_cast<uint32_t>(issue.entries[i].expanded.size());
    if (!SizeFitsKind(KindOfEntry(static_cast<uint16_t>(i)), size)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path folder = fuzz::Scratch() / "out";
  std::filesystem::remove_all(folder);
  const bool raw = size > 0 && data[0] % 2;  // both forms, from the same file
  try {
    ExtractIssue(fuzz::Input(data, size), "f.exe", folder, raw);
  } catch (const IssueError& error) {
    fuzz::Expect(std::string_view(error.what()).starts_with("f.exe: "));
    fuzz::Expect(!std::filesystem::exists(folder));
    return 0;
  }
  const ReadIssue issue = ReadIssueFile(fuzz::Input(data, size));
  if (!EveryEntryFitsItsKind(issue)) return 0;
  const SlotEntries rebuilt = BuildEntries(folder / "manifest.toml");
  for (const ReadEntry& entry : issue.entries) {
    fuzz::Expect(rebuilt.count(entry.slot) == 1 && rebuilt.at(entry.slot) == entry.expanded);
  }
  return 0;
}
