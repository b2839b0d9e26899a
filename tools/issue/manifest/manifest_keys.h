// Every key a manifest may hold and the table it stands in: the one list that the manifest's
// reader refuses every other key by, and that the author's guide and the manual page document.
#pragma once

#include <toml++/toml.h>

#include <span>
#include <string>
#include <string_view>

namespace pelko::issue {

struct ManifestKey {
  std::string_view table;  // "" for the top level, else "[[entry]]", "[[menu]]", "[[menu.item]]"
  std::string_view key;
};

std::span<const ManifestKey> ManifestKeys();

// Throws IssueError with one line for every key in the manifest that its table does not hold,
// each "where:LINE: unknown key ..." with the nearest known key as a suggestion, in line order.
void RefuseUnknownKeys(const toml::table& manifest, const std::string& where);

}  // namespace pelko::issue
