// The issue is read here, before the magazine opens it, so that a path that names nothing is
// refused before any window opens.
#include "app/open_place.h"

#include <fstream>
#include <iterator>

#include "issue_format/issue_places.h"
#include "platform/utf8_path.h"

namespace pelko::app {

// Turns a place in an issue into the clicks that lead there from the start. OpeningAt finds the
// place from a path the user typed and throws PlaceError when that fails; OpeningLike works it out
// from the clicks made in the old issue, looks for its match in the new one, and gives no opening
// when that fails.
emu::Opening OpeningOf(const std::vector<places::ClickPoint>& clicks) {
  std::vector<emu::ChoicePoint> points;
  for (const places::ClickPoint& click : clicks) points.push_back({click.x, click.y});
  return points;
}

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(platform::Utf8Path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

emu::Opening OpeningLike(const std::string& old_issue, const std::vector<emu::SeenClick>& clicks,
                         const std::string& new_issue, std::string& path) {
  try {
    const std::vector<uint8_t> old_file = FileBytes(old_issue);
    places::PlaceFollower follower(places::ReadPlaceTree(old_file));
    // Replays the clicks in order against the old issue's tree, since a point means something only
    // on the screen it was clicked on.
    for (const emu::SeenClick& click : clicks)
      follower.TakeClick((click.buttons & emu::kMouseRight) != 0, click.x, click.y);
    if (follower.ended()) return std::nullopt;
    const places::Reopening reopening =
        places::ReopenIn(old_file, follower.place(), FileBytes(new_issue));
    // Set only on success; on the returns without an opening the caller's path stays as it was.
    path = places::LabelPath(reopening.tree, reopening.place);
    return OpeningOf(places::ClicksTo(reopening.tree, reopening.place));
  } catch (const places::PlaceError&) {
    return std::nullopt;
  }
}

emu::Opening OpeningAt(const std::string& issue_path, const std::string& path) {
  std::ifstream file(platform::Utf8Path(issue_path), std::ios::binary);
  std::vector<uint8_t> bytes;
  if (file) bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // Reading through the iterators leaves the stream's state good, so an empty file passes here and
  // is left to ReadPlaceTree; a file that didn't open is refused.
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
