// `html`: an issue as a static web edition: a cover of the intro's pictures, one page for every
// menu of the built-in tree, every article and every picture that the tree opens, a table of
// contents and the farewell screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace pelko::issue {

// One file of the edition: its name inside the folder and its bytes.
struct EditionFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Where the edition links to and where it stands, if given: play, the live magazine's page
// (every menu, article page and picture gets a link to PLAY#open=PATH of its place); site, the
// edition's own folder on the web (every page gets its canonical address there).
struct EditionAddresses {
  std::string play;
  std::string site;
};

// Every file of the edition of an issue file, index.html (the cover) first. Every page carries
// a description for search engines. Throws IssueError on a damaged file.
std::vector<EditionFile> MakeHtmlEdition(std::span<const uint8_t> file,
                                         const EditionAddresses& addresses = {});

// Writes the edition into folder, which must not exist or be empty: whole into a temporary
// folder beside it, then renamed into place, so a failure leaves nothing behind. Throws
// IssueError naming the folder.
void WriteHtmlEdition(std::span<const uint8_t> file, const std::filesystem::path& folder,
                      const EditionAddresses& addresses = {});

}  // namespace pelko::issue
