// The manifest: a TOML file naming the source of every entry 0-60 of an issue.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "overlay/format/entry_kinds.h"

namespace pelko::issue {

// The most a manifest is read to: far more than 61 tables of three short keys take.
inline constexpr size_t kLargestManifestSize = size_t{1} << 20;

enum class SourceKind { kPicture, kButtonBar, kFont, kArticle, kRaw };

struct ManifestEntry {
  int index = 0;
  SourceKind kind = SourceKind::kRaw;
  std::filesystem::path source;  // as written: relative to the manifest's folder, or absolute
};

// Every entry once, in index order. Throws IssueError naming the manifest and the fault.
std::vector<ManifestEntry> ReadManifest(const std::filesystem::path& manifest);

// The 61 expanded entries from their sources, each checked against its kind's limits. Throws
// IssueError naming the source and the fault.
std::vector<std::vector<uint8_t>> BuildEntries(const std::filesystem::path& manifest);

// The issue file that the manifest describes, every stream one that the program reads whole.
std::vector<uint8_t> BuildIssueFromManifest(const std::filesystem::path& manifest);

std::string ManifestText(const std::vector<ManifestEntry>& entries);
std::string_view SourceKindName(SourceKind kind);  // as the manifest writes it

// The source that builds an entry of this kind from its own format.
SourceKind SourceFor(EntryKind kind);

}  // namespace pelko::issue
