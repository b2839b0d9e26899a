// Taking an issue file apart into sources and a manifest that builds it again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace pelko::issue {

// Pictures as indexed PNG, the font as its bytes (and a PNG sheet to look at), articles as
// UTF-8 text; whatever those forms cannot carry exactly as raw bytes. With raw, every entry
// as DIR/NNN.bin. DIR/manifest.toml, written last, names them all. Throws IssueError naming the
// file (name) on a damaged file, before anything is written.
void ExtractIssue(std::span<const uint8_t> file, const std::string& name,
                  const std::filesystem::path& folder, bool raw);

}  // namespace pelko::issue
