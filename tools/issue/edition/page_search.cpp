// Both the pages and the words are folded into the same small alphabet, so a plain substring
// search compares them.
#include "tools/issue/edition/page_search.h"

#include "charset/code_pages.h"
#include "issue_format/article_pages.h"
#include "issue_format/issue_places.h"
#include "tools/issue/file/bound_file.h"
#include "tools/issue/sources/article_text.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

// Turns an issue's places into paths and picks out the article pages that hold every word of a
// query. ReadIssuePlaces loads the issue and its place tree together, and PlacePaths and
// PathsOfPagesHolding only read from that pair. A search folds the query into words, cuts each
// article at its page starts, folds each page to text and looks for the words in it. Both sides
// must go through FoldedChar, since the comparison itself is exact.
constexpr uint8_t kCr = 13, kLf = 10, kBar = '|', kColourSwitch = '@';

// Accented small letters of the Latin scripts that an issue's code page can hold, each after
// its base letter: those of Latin-1 and those of code page 852's Central European languages.
constexpr std::u32string_view kAccented =
    U"aáaàaâaäaãaåeéeèeêeëiíiìiîiïoóoòoôoöoõoőuúuùuûuüuűnñcçyýyÿ"
    U"aąaăcćcčdďdđeęeělĺlľlłnńnňrŕrřsśsšsştťtţuůzźzżzž";

char32_t LowerCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + (U'a' - U'A');
  // 0xD7 is the multiplication sign; adding 0x20 would turn it into the division sign, 0xF7.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1's capitals
  // Latin Extended-A pairs each capital with the small letter after it: from U+0100 at even
  // numbers, from U+0139 to U+0148 and from U+0179 at odd ones.
  const bool odd_capitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  // Ő, U+0150, is even and outside the odd runs, so it becomes U+0151; Ł, U+0141, is odd inside
  // one and becomes U+0142, which as an even number there stays as it is.
  if (c >= 0x100 && c <= 0x17E && c != 0x138 && c != 0x149 && (c % 2 == 1) == odd_capitals)
    return c + 1;
  return c;
}

std::vector<std::u32string> FoldedWords(std::string_view utf8) {
  // The last word is the one being built, so back() needs this first empty one.
  std::vector<std::u32string> words(1);
  for (size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> c = NextChar(utf8, at);
    if (!c) throw IssueError("the words to find are not valid UTF-8");
    if (*c == U' ' || *c == U'\t') {
      // A run of blanks opens one new word at most, and leading blanks none, so an empty word can
      // only be the last.
      if (!words.back().empty()) words.emplace_back();
    } else {
      words.back() += FoldedChar(*c);
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

}  // namespace

char32_t FoldedChar(char32_t c) {
  c = LowerCase(c);
  // The table is read in pairs, base letter at i - 1 and accented letter at i, so an entry of any
  // other length would shift all that follow. É is lowered to é first, then found and returned as
  // e.
  for (size_t i = 1; i < kAccented.size(); i += 2) {
    if (kAccented[i] == c) return kAccented[i - 1];
  }
  return c;
}

std::u32string FoldedPageText(std::span<const uint8_t> page, int code_page) {
  std::u32string text;
  for (size_t at = 0; at < page.size(); ++at) {
    const uint8_t byte = page[at];
    if (byte == kBar) continue;
    if (byte == kColourSwitch) {
      // Skips the letter after the switch; a switch that ends the page just ends the loop.
      ++at;
    } else if (byte == kCr || byte == kLf) {
      text += U' ';
    } else {
      text += FoldedChar(charset::IssueTextPage(code_page)[byte]);
    }
  }
  return text;
}

std::vector<places::Place> PagesHolding(
    const places::PlaceTree& tree,
    const std::function<std::span<const uint8_t>(uint16_t entry)>& article,
    std::string_view words) {
  const std::vector<std::u32string> wanted = FoldedWords(words);
  std::vector<places::Place> found;
  // Without this a blank query would match every article page, as no word could fail.
  if (wanted.empty()) return found;
  for (const places::Place& place : places::EveryPlace(tree)) {
    if (places::KindOfPlace(tree, place) != places::PlaceKind::kArticle) continue;
    const std::span<const uint8_t> text = article(places::EntryOf(tree, place));
    const std::vector<uint32_t> starts = ArticlePageStarts(text);
    // Pages count from 1, so page 1 runs from starts[0] to starts[1] and the last page to the end
    // of the text. Clamping to the text's size keeps subspan within bounds.
    const size_t begin = std::min<size_t>(starts[place.page - 1], text.size());
    const size_t end = place.page < starts.size()
                           ? std::min<size_t>(starts[place.page], text.size())
                           : text.size();
    const std::u32string page = FoldedPageText(text.subspan(begin, end - begin), tree.code_page);
    bool holds = true;
    // Words may stand in any order and inside longer words. They hold no blank while a line end
    // becomes one, so a word broken over two lines is not found.
    for (const std::u32string& word : wanted) holds = holds && page.find(word) != page.npos;
    if (holds) found.push_back(place);
  }
  return found;
}

IssuePlaces ReadIssuePlaces(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = ReadIssueBytes(file);
  // A braced list is evaluated from left to right, so an issue that is refused throws before its
  // places are read.
  return {ReadPlayableIssue(bytes, file.string()), places::ReadPlaceTree(bytes)};
}

namespace {

std::string PathOf(const IssuePlaces& read, const places::Place& place, bool numbers) {
  return numbers ? places::NumberPath(place) : places::LabelPath(read.tree, place);
}

}  // namespace

std::vector<std::string> PlacePaths(const IssuePlaces& read, bool numbers) {
  std::vector<std::string> paths;
  for (const places::Place& place : places::EveryPlace(read.tree))
    paths.push_back(PathOf(read, place, numbers));
  return paths;
}

std::vector<std::string> PathsOfPagesHolding(const IssuePlaces& read, std::string_view words,
                                             bool numbers) {
  const auto article = [&read](uint16_t entry) {
    const ReadEntry* text = read.issue.InSlot(entry);
    // An entry with no text in its slot is searched as empty. The span only views the bytes in
    // read, which must stay alive during the search.
    return text ? std::span<const uint8_t>(text->expanded) : std::span<const uint8_t>();
  };
  std::vector<std::string> paths;
  for (const places::Place& place : PagesHolding(read.tree, article, words))
    paths.push_back(PathOf(read, place, numbers));
  return paths;
}

}  // namespace pelko::issue
