// The whole magazine, headless and in-process, on an arbitrary issue file: start-up, then a walk
// through a sub-menu, an article (a page forward and back), a picture and back out of the top
// menu. Whatever the file holds, the run either refuses it at start-up (status 1) or completes
// the walk (status 0); the sanitizers and the time limit catch everything else. pelko-issue
// holds to the same rule: it finds damage in every file the start-up refuses, and none in a
// file the magazine plays.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "emu/headless/headless.h"
#include "emu/pc.h"
#include "fuzz/scratch_folder.h"
#include "issue_format/built_in_issue.h"
#include "issue_format/file_kind.h"
#include "present/menu.h"
#include "shell/shell.h"
#include "tools/issue/file/bound_file.h"
#include "tools/issue/file/issue_checks.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/sources/files.h"

namespace {

using namespace pelko;

constexpr int kRefused = 1;
// Driver positions on the reader's ButtonBar.
constexpr const char* kReaderWalk = "click 100 450\nclick 30 450\nclick 600 450\n";
constexpr const char* kAnyClick = "click 10 10\n";

std::string Click(const menutree::ItemRecord& item) {
  // Two driver units a pixel column of the 320x200 mode.
  return "click " + std::to_string(2 * menutree::CentreX(item)) + " " +
         std::to_string(menutree::CentreY(item)) + "\n";
}

const menutree::ItemRecord* FirstItem(const menutree::MenuRecord& record, uint8_t action) {
  for (const menutree::ItemRecord& item : record.items) {
    if (item.action == action) return &item;
  }
  return nullptr;
}

// Into the first sub-menu of the top menu that offers an article and a picture, through both,
// back, and out of the top menu.
std::string WalkScript() {
  const std::vector<menutree::MenuRecord> tree = menutree::BuiltInMenuRecords();
  const menutree::MenuRecord& top = tree.front();
  for (const menutree::ItemRecord& entry : top.items) {
    if (entry.action != kActionSubMenu) continue;
    for (const menutree::MenuRecord& sub : tree) {
      if (sub.position != entry.argument) continue;
      const auto* article = FirstItem(sub, kActionArticle);
      const auto* picture = FirstItem(sub, kActionPicture);
      const auto* back = FirstItem(sub, kActionBack);
      if (article && picture && back) {
        return Click(entry) + Click(*article) + kReaderWalk + Click(*picture) + kAnyClick +
               Click(*back) + Click(*FirstItem(top, kActionBack));
      }
    }
  }
  std::abort();  // the built-in tree has such a sub-menu
}

const emu::Script& Walk() {
  static const emu::Script script = [] {
    std::istringstream text(WalkScript());
    return emu::ParseScript(text);
  }();
  return script;
}

// The file that each input is written to, one per process.
const std::filesystem::path& IssuePath() {
  static const std::filesystem::path path = fuzzing::Scratch() / "issue.exe";
  return path;
}

// Whether pelko-issue finds damage in the file, or refuses to read it at all.
bool ToolFindsDamage(const std::filesystem::path& path) {
  try {
    return !issue::VerifyIssue(issue::ReadIssueBytes(path)).damage.empty();
  } catch (const issue::IssueError&) {
    return true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream file(IssuePath(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  emu::PcConfig config;
  config.own_path = IssuePath().string();
  config.command_tail = "/A";  // plain fades: the intro's pictures, at less cost
  std::ostringstream console, out, err;
  emu::Pc pc(config, console);
  const int status = emu::RunHeadless(pc, Walk(), IssuePath().parent_path(), RunMagazine, out, err);
  if (status != 0 && status != kRefused) std::abort();
  // The program's command line refuses a file that is plainly something else before start-up.
  if (PlainFileKindOf(IssuePath()).empty()) {
    if (ToolFindsDamage(IssuePath()) != (status == kRefused)) std::abort();
  }
  return 0;
}
