// Short ASCII names from the menu tree's labels.
#include "tools/issue/manifest/source_names.h"

#include <deque>
#include <set>

#include "charset/code_pages.h"

namespace pelko::issue {
namespace {

// The letter without its accent, for the Latin letters of the issue's code page and Polish's.
char Unaccented(char32_t c) {
  static const std::map<char32_t, char> kPlain = {
      {U'á', 'a'}, {U'à', 'a'}, {U'â', 'a'}, {U'ä', 'a'}, {U'å', 'a'}, {U'Á', 'a'}, {U'Ä', 'a'},
      {U'Å', 'a'}, {U'é', 'e'}, {U'è', 'e'}, {U'ê', 'e'}, {U'ë', 'e'}, {U'É', 'e'}, {U'í', 'i'},
      {U'ì', 'i'}, {U'î', 'i'}, {U'ï', 'i'}, {U'Í', 'i'}, {U'ó', 'o'}, {U'ò', 'o'}, {U'ô', 'o'},
      {U'ö', 'o'}, {U'ő', 'o'}, {U'Ó', 'o'}, {U'Ö', 'o'}, {U'Ő', 'o'}, {U'ú', 'u'}, {U'ù', 'u'},
      {U'û', 'u'}, {U'ü', 'u'}, {U'ű', 'u'}, {U'Ú', 'u'}, {U'Ü', 'u'}, {U'Ű', 'u'}, {U'ç', 'c'},
      {U'Ç', 'c'}, {U'ñ', 'n'}, {U'Ñ', 'n'}, {U'ÿ', 'y'}, {U'ß', 's'}, {U'ą', 'a'}, {U'Ą', 'a'},
      {U'ć', 'c'}, {U'Ć', 'c'}, {U'ę', 'e'}, {U'Ę', 'e'}, {U'ł', 'l'}, {U'Ł', 'l'}, {U'ń', 'n'},
      {U'Ń', 'n'}, {U'ś', 's'}, {U'Ś', 's'}, {U'ź', 'z'}, {U'Ź', 'z'}, {U'ż', 'z'}, {U'Ż', 'z'}};
  // ASCII letters and digits are settled here, so the table needs only the accented letters; what
  // neither knows becomes the separator "-".
  if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) return static_cast<char>(c);
  if (c >= U'A' && c <= U'Z') return static_cast<char>(c - U'A' + U'a');
  const auto plain = kPlain.find(c);
  return plain == kPlain.end() ? '-' : plain->second;
}

}  // namespace

std::string NamePart(const std::string& label, int code_page) {
  const charset::CodePage& page = charset::IssueTextPage(code_page);
  std::string name;
  for (const char byte : label) {
    // The cast keeps bytes from 0x80 up from becoming negative indices where char is signed.
    const char c = Unaccented(page[static_cast<uint8_t>(byte)]);
    // A "-" is added only after a letter or digit, which rules out a leading one and doubled ones:
    // "  A -- b!" becomes "a-b-", and the loop at the end removes the last.
    if (c != '-' || (!name.empty() && name.back() != '-')) name.push_back(c);
  }
  if (name.size() > kLongestNamePart) {
    // The search includes index 24, so a name whose first 24 characters end exactly at a "-" keeps
    // all of them. A single word of 30 letters has no "-" and is cut to 24.
    const size_t cut = name.rfind('-', kLongestNamePart);
    name.resize(cut == std::string::npos || cut == 0 ? kLongestNamePart : cut);
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name;
}

std::map<int, std::string> OpeningLabels(const std::vector<menutree::MenuRecord>& records) {
  // Sub-menu items refer to menus by position, hence this index; of two records at one position
  // the later one counts.
  std::map<uint16_t, const menutree::MenuRecord*> at;
  for (const menutree::MenuRecord& record : records) at[record.position] = &record;
  std::map<int, std::string> labels;
  std::set<uint16_t> seen;
  std::deque<std::pair<uint16_t, std::string>> to_visit = {
      {menutree::kTopMenuPosition, at.contains(menutree::kTopMenuPosition)
                                       ? at[menutree::kTopMenuPosition]->title
                                       : std::string()}};
  while (!to_visit.empty()) {
    // Copied, not referenced, because pop_front destroys the queue's element.
    const auto [position, opener] = to_visit.front();
    to_visit.pop_front();
    // Skips positions without a record, and menus already visited, without which menus that open
    // each other would keep the loop running forever.
    if (!at.contains(position) || !seen.insert(position).second) continue;
    const menutree::MenuRecord& menu = *at[position];
    // try_emplace keeps an earlier label. As the queue goes level by level, an article opened from
    // both the top menu and a sub-menu is named by the top menu's item.
    labels.try_emplace(menu.picture, opener);
    for (const menutree::ItemRecord& item : menu.items) {
      if (menutree::KindOfAction(item.action) == menutree::ActionKind::kSubMenu) {
        to_visit.emplace_back(item.argument, item.label);
      } else if (menutree::EntryOpenedBy(item.action)) {
        labels.try_emplace(item.argument, item.label);
      }
    }
  }
  return labels;
}

}  // namespace pelko::issue
