// The manifest's keys: every key it does not know is refused at its line in one run, with the
// nearest known key, and the author's guide, the manual page and the starting issue hold exactly
// the keys that the reader takes.
#include "tools/issue/manifest/manifest_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/test_issue.h"
#include "tests/tools/issue/error_of.h"
#include "tools/issue/manifest/manifest.h"

namespace pelko::issue {
namespace {

using Key = std::pair<std::string, std::string>;  // table ("top level" for the top), key

std::set<Key> KnownKeys() {
  std::set<Key> keys;
  for (const ManifestKey& key : ManifestKeys()) {
    keys.insert({key.table.empty() ? "top level" : std::string(key.table), std::string(key.key)});
  }
  return keys;
}

std::string SourceText(const std::string& path) {
  std::ifstream in(std::string(PELKO_SOURCE_DIR) + "/" + path);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ManifestKeys, EveryUnknownKeyIsRefusedAtItsLineInOneRun) {
  const std::string manifest =
      "farwell = \"x\"\n"
      "[[entry]]\nindex = 0\nsorce = \"a.png\"\n"
      "[[menu]]\nid = \"top\"\ncolor = 10\nlabel = \"x\"\n"
      "[[menu.item]]\nlable = \"Go\"\nwibble = 1\nback = true\n";
  const std::filesystem::path file =
      test::WriteTempFile(std::vector<uint8_t>(manifest.begin(), manifest.end()), "m.toml");
  const std::string at = file.string() + ":";
  EXPECT_EQ(ErrorOf([&] { ReadWholeManifest(file); }),
            at +
                "1: unknown key \"farwell\" at the top of the manifest; did you mean "
                "\"farewell\"?\n" +
                at + "4: unknown key \"sorce\" in [[entry]]; did you mean \"source\"?\n" + at +
                "7: unknown key \"color\" in [[menu]]; did you mean \"colour\"?\n" + at +
                "8: unknown key \"label\" in [[menu]]; \"label\" belongs in [[menu.item]]\n" + at +
                "10: unknown key \"lable\" in [[menu.item]]; did you mean \"label\"?\n" + at +
                "11: unknown key \"wibble\" in [[menu.item]]; the keys here are label, at, "
                "article, picture, menu, back");
}

// The text's lines, each without its line end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The rows of the guide's Markdown table ("| table | `key` |") and of the manual page's scdoc
// table ("|  table" then ":  key"), as (table, key). Plain string work rather than std::regex,
// whose inlined std::function GCC 12 warns of under the sanitizers.
std::set<Key> MarkdownKeys(const std::string& text) {
  std::set<Key> keys;
  for (const std::string& line : Lines(text)) {
    const size_t tick = line.find(" | `");
    if (line.rfind("| ", 0) != 0 || tick == std::string::npos) continue;
    const size_t key_end = line.find("` |", tick + 4);
    const std::string table = line.substr(2, tick - 2);
    const std::string key = line.substr(tick + 4, key_end - tick - 4);
    if (key_end == std::string::npos || table.find_first_of("|`") != std::string::npos) continue;
    if (std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(c) || c == '_'; }))
      keys.insert({table, key});
  }
  return keys;
}

std::set<Key> ScdocKeys(const std::string& page) {
  std::set<Key> keys;
  const size_t start = page.find("[[ *table*\n:[ *key*");
  const std::string text = page.substr(start, page.find("\n\n", start) + 1 - start);
  const auto plain = [](std::string cell) {
    cell.erase(std::remove(cell.begin(), cell.end(), '\\'), cell.end());
    return cell;
  };
  const std::vector<std::string> lines = Lines(text);
  for (size_t at = 0; at + 1 < lines.size(); ++at) {
    if (lines[at].rfind("|  ", 0) == 0 && lines[at + 1].rfind(":  ", 0) == 0)
      keys.insert({plain(lines[at].substr(3)), plain(lines[at + 1].substr(3))});
  }
  return keys;
}

// Every key of the starting issue's manifest (content/english, which `new` writes), by the table
// it stands in.
std::set<Key> StarterKeys() {
  std::set<Key> keys;
  const toml::table manifest = toml::parse(SourceText("content/english/manifest.toml"));
  const auto add = [&keys](const toml::table& table, const std::string& name) {
    for (const auto& [key, node] : table) keys.insert({name, std::string(key.str())});
  };
  add(manifest, "top level");
  for (const toml::node& entry : *manifest["entry"].as_array()) add(*entry.as_table(), "[[entry]]");
  for (const toml::node& menu : *manifest["menu"].as_array()) {
    add(*menu.as_table(), "[[menu]]");
    for (const toml::node& item : *(*menu.as_table())["item"].as_array()) {
      add(*item.as_table(), "[[menu.item]]");
    }
  }
  return keys;
}

TEST(ManifestKeys, GuideManualPageAndStartingIssueHoldExactlyTheKeysTheReaderTakes) {
  EXPECT_EQ(MarkdownKeys(SourceText("tools/issue/README.md")), KnownKeys());
  EXPECT_EQ(ScdocKeys(SourceText("packaging/pelko-issue.1.scd")), KnownKeys());
  // The starting issue builds (its own tests show it), so the reader takes each of these.
  EXPECT_EQ(StarterKeys(), KnownKeys());
}

}  // namespace
}  // namespace pelko::issue
