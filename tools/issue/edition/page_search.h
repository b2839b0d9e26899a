// `list --places` and `find`: the paths of an issue's places, and the article pages that hold
// every word of a search, compared as a reader types them: case and accents folded ("kepzelt"
// finds "Képzelt").
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "issue_format/places.h"
#include "tools/issue/file/issue_file.h"

namespace pelko::issue {

// A character as a search compares it: lower case, without its accent.
char32_t FoldedChar(char32_t c);

// The folded text a page shows: its glyphs in the issue's code page (code_page, as
// charset::IssueTextPage takes it), each line end a blank, the switch bytes ("|", "@" and its
// letter) left out.
std::u32string FoldedPageText(std::span<const uint8_t> page, int code_page);

// Every article page of the tree whose text holds each of the words (UTF-8, split at blanks),
// in the order of EveryPlace; article(entry) gives an article's bytes.
std::vector<places::Place> PagesHolding(
    const places::PlaceTree& tree,
    const std::function<std::span<const uint8_t>(uint16_t entry)>& article, std::string_view words);

// A playable issue and its places. Throws IssueError naming the file when the program would
// refuse it.
struct IssuePlaces {
  ReadIssue issue;
  places::PlaceTree tree;
};
IssuePlaces ReadIssuePlaces(const std::filesystem::path& file);

// Every place's path (numbers: the paths of item numbers), in the order of EveryPlace.
std::vector<std::string> PlacePaths(const IssuePlaces& read, bool numbers);

// The paths of the article pages that hold each of the words.
std::vector<std::string> PathsOfPagesHolding(const IssuePlaces& read, std::string_view words,
                                             bool numbers);

}  // namespace pelko::issue
