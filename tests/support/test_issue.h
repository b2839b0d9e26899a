// Small, sound issues for tests, built with the real encoder and file layout.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pelko::test {

using Bytes = std::vector<uint8_t>;

// A 320x200 (or 640x48) picture entry: palette entries 0-15 the 16 standard text colours
// (levels 0, 21, 42, 63), the rest a ramp; pixel (x, y) = pixel(x, y). Brightest level 63.
Bytes MakePictureEntry(int width, int height, uint8_t (*pixel)(int x, int y));

// Entries 0-60 of a whole issue: every picture a distinct pattern, the font a recognisable
// test font (glyph c's rows hold c and its row number), the button bar with values below 16,
// every article a short text of its own.
std::vector<Bytes> MakeTestEntries();

// The issue file for these entries: executable header, directory, streams, as pelko-issue builds.
Bytes BuildIssueFile(const std::vector<Bytes>& entries);

// An issue with its own menu tree (and farewell text, unless empty): the program's own entries
// 0-4 and 38, the test entry 7 as an article far past entry 60 and the test entry 5 as a picture
// there too; entries 5-60 unused.
inline constexpr uint16_t kFarSlotArticle = 200, kFarSlotPicture = 300;
Bytes OwnTreeIssue(const Bytes& tree, const Bytes& farewell = {});

// A sound own tree with more paths than can be walked: 16 menus deep (the most that may be open
// at once), each menu but the last with 19 items that open the next and one that goes back
// (leaves, from the top), the last with the far article, the far picture and its back item:
// 19^15 paths in 3 KB. And the issue that carries it.
Bytes DeepWideTree();
Bytes DeepWideTreeIssue();

// An issue whose own tree ends inside its first record's second item, which start-up refuses.
Bytes BrokenTreeIssue();

// The test entries with texts that break the authoring rules, each as the reader takes it:
// entry 11 starts double height with a lone "|", entry 12 holds a CR without its LF ("ab\rXcd":
// the reader passes over the X), entry 13 an LF without a CR ("ab\nYcd"); and pictures as the
// program shows them: entry 5's header is not the issue's own, entry 4 uses a colour above 15.
std::vector<Bytes> MakeEntriesMadeElsewhere();

// An issue file as another maker might write it, with streams the decoder takes though build
// never writes them: entry 0's marker after 100 bytes, none in entry 1, one in the small entry
// 7, entry 8's end code with other offset bits, entry 9 in literals but for a match of 5 bytes
// that takes the extra byte.
Bytes BuildIssueMadeElsewhere(const std::vector<Bytes>& entries);

// Writes the bytes to a fresh file in a temporary folder that lives until the test program ends.
std::filesystem::path WriteTempFile(const Bytes& bytes, const char* name = "issue.exe");

// The default test issue, built once at build time from MakeTestEntries().
const std::filesystem::path& TestIssuePath();

}  // namespace pelko::test
