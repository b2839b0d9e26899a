// What the screen shows, in words, for readers who cannot see the picture: the program tells
// the PC after each new screen, and every host reads it through the PC. The PC keeps only the
// latest description and counts them; it knows nothing of what the words mean.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelko::emu {

class MouseDriver;

// What a choice does, so that a host can give it a key of its own (Page Up, Page Down).
enum class ChoiceRole { kItem, kPreviousPage, kNextPage, kLeave };

// A place on the screen that a left click chooses: its words and its box in mouse driver
// units (x 0-639 in every mode), edges included.
struct ScreenChoice {
  std::string label;  // UTF-8
  ChoiceRole role = ChoiceRole::kItem;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const ScreenChoice&) const = default;
};

struct ScreenDescription {
  std::string kind;     // "start", "intro", "menu", "page", "picture", "farewell"
  std::string summary;  // names the screen: "A humor rovat: menu, 6 items"
  // The summary's parts, for a host that says it in words of its own: the menu's title, or the
  // label that opened the article or picture; an article's page in view and its count.
  std::string name;
  int page = 0;
  int pages = 0;
  std::vector<std::string> lines;      // the text shown: an article's page, the farewell
  std::vector<ScreenChoice> choices;   // in screen order
  bool right_click_goes_back = false;  // a right click anywhere leaves this screen
  bool operator==(const ScreenDescription&) const = default;
};

// The screen in one plain line: its summary, then its items' labels or its text.
std::string DescriptionLine(const ScreenDescription& description);

// Where a click chooses the choice: the middle of its box, on an even x so that the program's
// halved x lands in it in every mode.
struct ChoicePoint {
  int x = 0;
  int y = 0;
};
ChoicePoint PointOf(const ScreenChoice& choice);

// A click as a key asks for it: the pointer moved to the point, the button pressed and
// released. Seen by the program only while it waits for the mouse, as a real click.
void ClickAt(MouseDriver& mouse, ChoicePoint point, uint16_t button);

// The right button pressed and released where the pointer is: "back".
void ClickBack(MouseDriver& mouse);

// The description as JSON, for the page's accessible layer.
std::string DescriptionJson(const ScreenDescription& description);

}  // namespace pelko::emu
