// The screens in words: each names itself in a summary line, then gives its choices (with
// their boxes in mouse driver units) and the text it shows.
#include "present/describe.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charset/code_pages.h"
#include "context/magazine.h"
#include "display/vga_operations.h"
#include "emu/screen_description.h"
#include "issue_format/article_lines.h"
#include "issue_format/article_pages.h"
#include "issue_format/built_in_issue.h"
#include "issue_format/reader_bar.h"
#include "present/reader.h"

namespace pelko {
namespace {

using emu::ChoiceRole;
using emu::ScreenChoice;
using emu::ScreenDescription;

constexpr int kDriverWidth = 640;  // the mouse driver's x runs 0-639 in every mode
constexpr uint8_t kConsoleEnd = '$';

// The click band's buttons in the driver's whole x, from the reader's limits on x with its
// lowest bit cleared: each limit's odd neighbour still counts as it.
constexpr int kPageBackRight = kLastPageBackX | 1;
constexpr int kPageForwardRight = kLastPageForwardX | 1;
constexpr int kExitLeft = (kLastTitlePanelX | 1) + 1;

// Issue text as UTF-8 through the code page of the issue's texts, without the blanks around it.
std::string Words(const Magazine& m, std::string_view bytes) {
  const std::string text = charset::DecodeToUtf8(bytes, charset::IssueTextPage(m.text_code_page));
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Counted(size_t count, const char* one, const char* many) {
  return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// A text screen's rows, split where the text starts a new one.
std::vector<std::string> Rows(const Magazine& m, const uint8_t* text, uint8_t end,
                              std::string_view row_break) {
  std::vector<std::string> rows;
  std::string bytes;
  for (; *text != end; ++text) bytes.push_back(static_cast<char>(*text));
  for (size_t at = 0; at <= bytes.size();) {
    const size_t next = std::min(bytes.find(row_break, at), bytes.size());
    rows.push_back(Words(m, std::string_view(bytes).substr(at, next - at)));
    at = next + row_break.size();
  }
  // Rows without a letter or a digit are the screen's rules and frames, nothing to read.
  std::erase_if(rows, [](const std::string& row) {
    return std::none_of(row.begin(), row.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
    });
  });
  return rows;
}

ScreenDescription Screen(const char* kind, std::string summary) {
  ScreenDescription description;
  description.kind = kind;
  description.summary = std::move(summary);
  return description;
}

void Tell(Magazine& m, ScreenDescription description) {
  m.pc.Describe(std::move(description));
}

// Collects a page's glyphs as its lines of text.
struct PageWords {
  const Magazine& m;
  std::vector<std::string> lines;
  std::string line;
  void Glyph(uint8_t code) { line.push_back(static_cast<char>(code)); }
  void SwitchHeight() {}
  void SetColour(uint8_t) {}
  void LineEnd() {
    lines.push_back(Words(m, line));
    line.clear();
  }
};

std::vector<std::string> PageLines(const Magazine& m) {
  PageWords words{m, {}, {}};
  uint32_t position = m.reader.page_start;
  for (int line = 0; line < kLinesPerPage; ++line) {
    const LineRead read = ReadArticleLine(m.picture_buffer, position, words);
    position = read.next;
    if (read.text_ended) break;
  }
  if (!words.line.empty()) words.LineEnd();
  return words.lines;
}

std::string ChosenName(const Magazine& m) {
  return Words(m, m.menu.chosen_label);
}

}  // namespace

void DescribeStart(Magazine& m, const uint8_t* banner) {
  ScreenDescription start = Screen("start", "Start-up");
  start.lines = Rows(m, banner, kConsoleEnd, "\r\n");
  Tell(m, std::move(start));
}

void DescribeIntro(Magazine& m) {
  Tell(m, Screen("intro", "Intro"));
}

void DescribeMenu(Magazine& m, const menutree::MenuRecord& record, const std::string& opened_by) {
  const HotspotTable& table = m.menu.hotspots;
  // A menu without a title of its own is named by the label that opened it.
  std::string title = Words(m, record.title);
  if (title.empty()) title = Words(m, opened_by);
  ScreenDescription menu = Screen("menu", (title.empty() ? "Menu" : title + ": menu") + ", " +
                                              Counted(table.count, "item", "items"));
  for (int slot = 0; slot < table.count; ++slot) {
    // A slot's box in pixel columns covers both driver units of each column.
    menu.choices.push_back({Words(m, record.items[slot].label), ChoiceRole::kItem,
                            2 * table.left[slot], table.top[slot], 2 * table.right[slot] + 1,
                            table.bottom[slot]});
  }
  menu.name = title;
  menu.right_click_goes_back = m.menu.depth != 0;
  Tell(m, std::move(menu));
}

void DescribePage(Magazine& m) {
  const int bottom = kReaderHeight - 1;
  const int number = m.reader.history_top + 1;
  const int pages = ArticlePageCount(m);
  ScreenDescription page = Screen(
      "page", ChosenName(m) + ", page " + std::to_string(number) + " of " + std::to_string(pages));
  page.name = ChosenName(m);
  page.page = number;
  page.pages = pages;
  page.lines = PageLines(m);
  page.choices = {
      {"Previous page", ChoiceRole::kPreviousPage, 0, kClickBandTop, kPageBackRight, bottom},
      {"Next page", ChoiceRole::kNextPage, kPageBackRight + 1, kClickBandTop, kPageForwardRight,
       bottom},
      {"Close the article", ChoiceRole::kLeave, kExitLeft, kClickBandTop, kDriverWidth - 1,
       bottom}};
  page.right_click_goes_back = true;
  Tell(m, std::move(page));
}

void DescribePicture(Magazine& m) {
  ScreenDescription picture = Screen("picture", ChosenName(m) + ": picture");
  picture.name = ChosenName(m);
  picture.choices = {{"Back", ChoiceRole::kLeave, 0, 0, kDriverWidth - 1, kScreenHeight - 1}};
  picture.right_click_goes_back = true;
  Tell(m, std::move(picture));
}

void DescribeFarewell(Magazine& m, const uint8_t* farewell) {
  ScreenDescription screen = Screen("farewell", "Farewell");
  screen.lines = Rows(m, farewell, kFarewellEnd, std::string_view("\x01", 1));
  Tell(m, std::move(screen));
}

int ArticlePageCount(const Magazine& m) {
  return static_cast<int>(ArticlePageStarts(m.picture_buffer).size());
}

}  // namespace pelko
