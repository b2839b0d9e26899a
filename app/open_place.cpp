// The issue is read here, before the magazine opens it, so that a path that names nothing is
// refused before any window opens.
#include "app/open_place.h"

#include <fstream>
#include <iterator>

#include "issue_format/issue_places.h"
#include "platform/utf8_path.h"

namespace pelko::app {

emu::Opening OpeningOf(const std::vector<places::ClickPoint>& clicks) {
  std::vector<emu::ChoicePoint> points;
  for (const places::ClickPoint& click : clicks) points.push_back({click.x, click.y});
  return points;
}

emu::Opening OpeningAt(const std::string& issue_path, const std::string& path) {
  std::ifstream file(platform::Utf8Path(issue_path), std::ios::binary);
  std::vector<uint8_t> bytes;
  if (file) bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!file.eof() && !file) throw places::PlaceError(issue_path + ": cannot be read");
  places::PlaceTree tree;
  try {
    tree = places::ReadPlaceTree(bytes);
  } catch (const places::PlaceError& error) {
    throw places::PlaceError(issue_path + ": " + error.what());
  }
  return OpeningOf(places::ClicksTo(tree, places::FindPlace(tree, path)));
}

}  // namespace pelko::app
