// The edition's words in English and in Hungarian.
#include "tools/issue/edition/edition_words.h"

#include "issue_format/issue_words.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

std::string EnglishPage(int number) {
  return "Page " + std::to_string(number);
}

// The number comes first here, 3 giving "3. oldal", which is why the tables hold a function and
// not a prefix.
std::string HungarianPage(int number) {
  return std::to_string(number) + ". oldal";
}

// The values follow the field order of EditionWords, and their markup is already escaped because
// the pages insert them as they are.
constexpr EditionWords kEnglish = {
    "en",       "&lt;&lt; Back", "&lt;&lt; Cover",    "Main menu &gt;&gt;",
    "Contents", "Articles",      "&lt; Previous: ",   "Next: ",
    "page-",    EnglishPage,     "Play this in PELKO"};
constexpr EditionWords kHungarian = {"hu",
                                     "&lt;&lt; Vissza",
                                     "&lt;&lt; Címlap",
                                     "Főmenü &gt;&gt;",
                                     "Tartalomjegyzék",
                                     "Cikkek",
                                     "&lt; Előző: ",
                                     "Következő: ",
                                     "oldal-",
                                     HungarianPage,
                                     "Lejátszás a PELKO-ban"};

}  // namespace

EditionWords EditionWordsFor(std::string_view language) {
  const std::optional<std::string_view> known = LanguageWithWords(language);
  if (!known) throw IssueError("language \"" + std::string(language) + "\" has no edition words");
  // Every known language but "en" gets the Hungarian table, so a language added to
  // LanguageWithWords needs a choice here.
  EditionWords words = *known == "en" ? kEnglish : kHungarian;
  // The issue's full tag replaces the table's. It is a view, so the caller's string must outlive
  // the returned words.
  words.lang = language;
  return words;
}

}  // namespace pelko::issue
