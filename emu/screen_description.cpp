// The description's plain line and its JSON, and the clicks that a host makes for a key.
#include "emu/screen_description.h"

#include <cstdio>

#include "emu/mouse_driver.h"

namespace pelko::emu {
namespace {

// Renders a screen description as text, either one plain line or a JSON object, by appending to a
// single string, and turns a choice into mouse driver calls. A host passes the point from PointOf
// to ClickAt; ClickBack goes through ClickAt too, with the pointer's present position.
constexpr const char* kItemSeparator = " | ";
constexpr const char* kLineSeparator = " / ";

void AppendJoined(std::string& out, const std::vector<std::string>& parts, const char* between) {
  // Cleared only once a part has been written, so empty parts leave no stray separator: "", "a",
  // "", "b" gives "a | b".
  bool first = true;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!first) out += between;
    out += part;
    first = false;
  }
}

void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
    // control characters below; unsigned, they are copied through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

const char* RoleName(ChoiceRole role) {
  switch (role) {
    case ChoiceRole::kPreviousPage:
      return "previous";
    case ChoiceRole::kNextPage:
      return "next";
    case ChoiceRole::kLeave:
      return "leave";
    default:
      return "item";
  }
}

}  // namespace

std::string DescriptionLine(const ScreenDescription& description) {
  std::vector<std::string> items;
  for (const ScreenChoice& choice : description.choices) {
    if (choice.role == ChoiceRole::kItem) items.push_back(choice.label);
  }
  std::string out = description.summary;
  // Built apart from the summary so that the colon appears only when something follows it.
  std::string details;
  AppendJoined(details, items, kItemSeparator);
  if (!details.empty() && !description.lines.empty()) details += kItemSeparator;
  AppendJoined(details, description.lines, kLineSeparator);
  if (!details.empty()) out += ": " + details;
  return out;
}

ChoicePoint PointOf(const ScreenChoice& choice) {
  const int x = (choice.left + choice.right) / 2;
  // Rounds an odd middle down to even: left 11 and right 20 give 15, then 14.
  return {x - x % 2, (choice.top + choice.bottom) / 2};
}

void ClickAt(MouseDriver& mouse, ChoicePoint point, uint16_t button) {
  // The move comes first, so that the press happens at the point.
  mouse.HostMove(point.x, point.y);
  mouse.HostSetButtons(button);
  mouse.HostSetButtons(0);
}

void ClickBack(MouseDriver& mouse) {
  const MouseStatus at = mouse.position();
  ClickAt(mouse, {at.x, at.y}, kMouseRight);
}

std::string DescriptionJson(const ScreenDescription& description) {
  std::string out = "{\"kind\":";
  AppendJsonString(out, description.kind);
  out += ",\"summary\":";
  AppendJsonString(out, description.summary);
  out += ",\"name\":";
  AppendJsonString(out, description.name);
  out += ",\"page\":" + std::to_string(description.page) +
         ",\"pages\":" + std::to_string(description.pages);
  out += ",\"back\":";
  out += description.right_click_goes_back ? "true" : "false";
  out += ",\"lines\":[";
  for (size_t i = 0; i < description.lines.size(); ++i) {
    if (i != 0) out += ',';
    AppendJsonString(out, description.lines[i]);
  }
  out += "],\"choices\":[";
  for (size_t i = 0; i < description.choices.size(); ++i) {
    const ScreenChoice& choice = description.choices[i];
    if (i != 0) out += ',';
    out += "{\"label\":";
    AppendJsonString(out, choice.label);
    out += ",\"role\":\"";
    // Needs no escaping, as RoleName returns only fixed plain words.
    out += RoleName(choice.role);
    out += "\",\"box\":[" + std::to_string(choice.left) + ',' + std::to_string(choice.top) + ',' +
           std::to_string(choice.right) + ',' + std::to_string(choice.bottom) + "]}";
  }
  out += "]}";
  return out;
}

}  // namespace pelko::emu
