// The reader's tour as a headless script: every label of every menu of the built-in tree
// clicked, every article opened (and, if asked, paged to its end and back), every picture
// opened and closed, and the run left through the top menu's back item to the farewell screen.
#include "bench/figures/tour.h"

#include <algorithm>

#include "issue_format/built_in_issue.h"

namespace pelko::bench {
namespace {

constexpr int kLinesPerPage = 27;
// Reader clicks in driver units, on the bar's band: page back, page forward, exit.
constexpr int kBarY = 456, kPageBackX = 30, kPageForwardX = 100, kExitX = 600;
constexpr int kFarewellFrames = 100;

std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// The middle of a label's cells, in driver units (x doubled in the 320-pixel mode).
std::string ClickOn(const menutree::ItemRecord& item) {
  return Click(2 * menutree::CentreX(item), menutree::CentreY(item));
}

int PagesOf(const issue::Bytes& text) {
  int line_ends = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) line_ends += text[i] == '\r' && text[i + 1] == '\n';
  return line_ends / kLinesPerPage + 1;
}

class Tour {
 public:
  Tour(const issue::ReadIssue& issue, const std::vector<menutree::MenuRecord>& menus,
       bool page_through)
      : issue_(issue), menus_(menus), page_through_(page_through) {}

  std::string Script() {
    Visit(menus_.front());
    return script_ + "wait " + std::to_string(kFarewellFrames) + "\n";
  }

 private:
  void Visit(const menutree::MenuRecord& menu) {
    const menutree::ItemRecord* back = nullptr;
    for (const menutree::ItemRecord& item : menu.items) {
      if (item.action == menutree::kActionBack) {
        back = &item;
        continue;
      }
      script_ += ClickOn(item);
      if (item.action == menutree::kActionSubMenu) Visit(MenuAt(item.argument));
      if (item.action == menutree::kActionArticle) ReadArticle(item.argument);
      if (item.action == menutree::kActionPicture) script_ += Click(320, 100);
    }
    if (back != nullptr) script_ += ClickOn(*back);
  }

  void ReadArticle(int entry) {
    const issue::ReadEntry* read = issue_.InSlot(entry);
    const int turns = read == nullptr || !page_through_ ? 0 : PagesOf(read->expanded) - 1;
    for (int i = 0; i < turns; ++i) script_ += Click(kPageForwardX, kBarY);
    for (int i = 0; i < turns; ++i) script_ += Click(kPageBackX, kBarY);
    script_ += Click(kExitX, kBarY);
  }

  const menutree::MenuRecord& MenuAt(uint16_t position) const {
    const auto found = std::find_if(menus_.begin(), menus_.end(),
                                    [&](const auto& menu) { return menu.position == position; });
    return found == menus_.end() ? menus_.front() : *found;
  }

  const issue::ReadIssue& issue_;
  const std::vector<menutree::MenuRecord>& menus_;
  const bool page_through_;
  std::string script_;
};

}  // namespace

std::string TourScript(const issue::ReadIssue& issue, bool page_through) {
  return Tour(issue, menutree::BuiltInMenuRecords(), page_through).Script();
}

}  // namespace pelko::bench
