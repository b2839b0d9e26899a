// The `pelko` command: runs the magazine on the emulated PC, in a window or headless.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/console_echo.h"
#include "app/issue_watch.h"
#include "app/open_place.h"
#include "app/own_executable.h"
#include "charset/code_pages.h"
#include "emu/headless/headless.h"
#include "emu/pc.h"
#include "emu/window/window_backend.h"
#include "issue_format/file_kind.h"
#include "issue_format/issue_words.h"
#include "issue_format/program_mark.h"
#include "platform/c_file.h"
#include "platform/command_arguments.h"
#include "platform/standard_streams.h"
#include "platform/temporary_folder.h"
#include "platform/utf8_path.h"
#include "shell/shell.h"

namespace {

using namespace pelko;

// The mark by which bind knows this for a PELKO program, in the section of its own.
static_assert(kProgramMarkSection == ".pelko");
[[gnu::used, gnu::section(".pelko")]] const std::array<uint8_t, kProgramMark.size()>
    kOwnProgramMark = kProgramMark;

constexpr const char* kDefaultIssueName = "demo-issue.exe";

// A bound program's own file, else the demo issue beside the executable, in the issues folder
// beside it (the Windows zip's and installer's) or in the installed data folder; the one beside
// it when there is none, for the magazine to say that it cannot open it.
std::string DefaultIssuePath(const std::string& argv0) {
  const std::filesystem::path self = app::OwnExecutable(platform::Utf8Path(argv0));
  if (app::CarriesAppendedBytes(self)) return platform::Utf8Text(self);
  const std::filesystem::path folder = self.parent_path();
  const std::filesystem::path places[] = {
      folder / kDefaultIssueName, folder / "issues" / kDefaultIssueName,
      (folder / ".." / "share" / "pelko" / kDefaultIssueName).lexically_normal()};
  for (const std::filesystem::path& place : places) {
    if (std::filesystem::exists(place)) return platform::Utf8Text(place);
  }
  return platform::Utf8Text(places[0]);
}

// The code page the issue's texts are in, which a reader's DOS would have loaded for it, read
// from its words entry as the program reads it; the issue's own for anything but a regular file
// (a FIFO would never end), which the magazine itself then tells.
int IssueCodePage(const std::string& issue_path) {
  const std::filesystem::path path = platform::Utf8Path(issue_path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return charset::kIssuesOwnCodePage;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  const platform::CFile file = error ? nullptr : platform::OpenCFile(path, "rb");
  if (!file) return charset::kIssuesOwnCodePage;
  const std::optional<IssueWords> words =
      ReadWordsOfFile(size, [&file](uint64_t position, std::span<uint8_t> into) {
        if (!platform::SeekCFile(file.get(), position)) return size_t{0};
        return std::fread(into.data(), 1, into.size(), file.get());
      });
  return words ? words->code_page : charset::kIssuesOwnCodePage;
}

emu::PcConfig MakeConfig(const app::CommandLine& command_line, const std::string& issue_path) {
  emu::PcConfig config;
  config.dos_version = command_line.dos_version;
  config.free_kb = command_line.free_kb;
  config.mouse_installed = command_line.mouse_installed;
  config.own_path = issue_path;
  config.command_tail = command_line.command_tail;
  config.code_page = IssueCodePage(issue_path);
  return config;
}

// The magazine on one PC after another, its console echoed to standard output. A run that
// fails is told again on standard error, in one plain line that names the issue file: what a
// file that plainly is no issue is, else the magazine's own last line.
class MagazineRunner {
 public:
  // Holds a reference, so the command line must outlive the runner, as it does in main().
  explicit MagazineRunner(const app::CommandLine& command_line) : command_line_(command_line) {}

  // Remembers the path before making the PC, so that a failure in Run() names the issue of the
  // latest PC. The PCs made here share one console, hence one last line.
  std::unique_ptr<emu::Pc> MakePc(const std::string& issue_path) {
    issue_path_ = issue_path;
    return std::make_unique<emu::Pc>(MakeConfig(command_line_, issue_path), console_);
  }

  void Run(emu::Pc& pc) {
    try {
      RunMagazine(pc);
    } catch (const emu::ProgramExit& exit) {
      if (exit.code != 0) {
        const std::filesystem::path issue = platform::Utf8Path(issue_path_);
        const std::string kind = PlainFileKindOf(issue);
        std::cerr << "pelko: "
                  << (kind.empty() ? issue_path_ + ": " + echo_.last_line()
                                   : NotAnIssueFile(issue, kind))
                  << '\n';
      }
      throw;
    }
  }

 private:
  const app::CommandLine& command_line_;
  std::string issue_path_;
  // Must stay declared before console_, which is built on its address; members are constructed in
  // this order and destroyed in reverse.
  app::ConsoleEcho echo_{std::cout};
  std::ostream console_{&echo_};
};

int RunHeadless(const app::CommandLine& command_line, emu::Pc& pc, MagazineRunner& magazine,
                const emu::Opening& opening) {
  emu::Script script;
  try {
    if (!command_line.script || *command_line.script == "-") {
      script = emu::ParseScript(std::cin);
    } else {
      std::ifstream file(platform::Utf8Path(*command_line.script));
      if (!file) {
        std::cerr << "pelko: cannot read the script " << *command_line.script << '\n';
        return emu::kHeadlessUsageError;
      }
      script = emu::ParseScript(file);
    }
  } catch (const emu::ScriptError& error) {
    std::cerr << "pelko: " << error.what() << '\n';
    return emu::kHeadlessUsageError;
  }
  const std::filesystem::path shots = platform::Utf8Path(command_line.shots_dir);
  std::error_code error;
  std::filesystem::create_directories(shots, error);
  const auto program = [&magazine](emu::Pc& p) { magazine.Run(p); };
  return emu::RunHeadless(pc, script, shots, program, std::cout, std::cerr, command_line.describe,
                          opening);
}

// pelko-issue beside the program (installed, or in the Windows zip), else where the build tree
// keeps it, else on PATH.
std::filesystem::path IssueTool(const std::string& argv0) {
  const std::filesystem::path self = app::OwnExecutable(argv0);
  const std::filesystem::path name = "pelko-issue" + self.extension().string();
  for (const std::filesystem::path& tool :
       {self.parent_path() / name, self.parent_path() / ".." / "tools" / "issue" / name}) {
    if (std::filesystem::exists(tool)) return tool;
  }
  return name;
}

// --watch: the issue built from its manifest, played in the window, and built again and reopened
// at the reader's place on every save; a failed build is told in the title and on stderr.
int RunWatch(const app::CommandLine& command_line, const std::string& argv0,
             MagazineRunner& magazine, const emu::WindowOptions& options) {
  const std::filesystem::path tool = IssueTool(argv0);
  app::IssueWatch watch(platform::Utf8Path(*command_line.watch), tool,
                        platform::NewTemporaryFolder("pelko-watch-"));
  const app::IssueWatch::Build first = watch.BuildIssue();
  std::cerr << first.messages;
  if (!first.issue) return 1;
  std::string shown = first.issue->string();
  emu::Opening opening;
  if (command_line.open) {
    try {
      opening = app::OpeningAt(shown, *command_line.open);
    } catch (const places::PlaceError& error) {
      std::cerr << "pelko: --open \"" << *command_line.open << "\": " << error.what() << '\n';
      return app::kUsageExitStatus;
    }
  }
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!watch.Saved()) continue;
      const app::IssueWatch::Build build = watch.BuildIssue();
      if (!build.issue) {
        std::cerr << build.messages;
        emu::TellInWindowTitle("the build failed: " +
                               build.messages.substr(0, build.messages.find('\n')));
        continue;
      }
      std::cerr << "pelko: built again in " << build.took.count() << " ms\n";
      emu::StartAfreshInWindow(build.issue->string());
    }
  });
  const auto reopen = [&](const std::string& path, const emu::Pc& previous) {
    std::string place;
    const emu::Opening opening =
        app::OpeningLike(shown, previous.mouse().seen_clicks(), path, place);
    shown = path;
    if (opening) std::cerr << "pelko: reopening at \"" << place << "\"\n";
    return opening;
  };
  int status = 1;
  try {
    status = emu::RunInWindow(
        options, shown, [&magazine](const std::string& path) { return magazine.MakePc(path); },
        [&magazine](emu::Pc& pc) { magazine.Run(pc); }, opening, reopen);
  } catch (const std::exception& error) {  // no display, no renderer
    std::cerr << "pelko: " << error.what() << '\n';
  }
  done = true;
  watcher.join();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  platform::PrepareWindowedStreams("PELKO");
  const std::vector<std::string> arguments = platform::CommandArguments(argc, argv);
  app::CommandLine command_line;
  try {
    command_line =
        app::ParseCommandLine(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  } catch (const app::CommandLineError& error) {
    std::cerr << "pelko: " << error.what() << "\n\nusage: " << app::CommandLineUsage();
    return app::kUsageExitStatus;
  }
  if (command_line.help) {
    std::cout << "usage: " << app::CommandLineUsage();
    return 0;
  }
  if (command_line.version) {
    std::cout << "pelko " << PELKO_VERSION << '\n';
    return 0;
  }
  const std::string issue_path =
      command_line.issue ? *command_line.issue : DefaultIssuePath(arguments[0]);
  emu::Opening opening;
  if (command_line.open && !command_line.watch) {
    try {
      opening = app::OpeningAt(issue_path, *command_line.open);
    } catch (const places::PlaceError& error) {
      std::cerr << "pelko: --open \"" << *command_line.open << "\": " << error.what() << '\n';
      return app::kUsageExitStatus;
    }
  }
  MagazineRunner magazine(command_line);
  if (command_line.headless)
    return RunHeadless(command_line, *magazine.MakePc(issue_path), magazine, opening);
  const emu::WindowOptions options{command_line.scale,         command_line.fullscreen,
                                   command_line.integer_scale, command_line.describe,
                                   command_line.keyboard,      command_line.reduced_motion};
  if (command_line.watch) return RunWatch(command_line, arguments[0], magazine, options);
  try {
    return emu::RunInWindow(
        options, issue_path, [&magazine](const std::string& path) { return magazine.MakePc(path); },
        [&magazine](emu::Pc& pc) { magazine.Run(pc); }, opening);
  } catch (const std::exception& error) {  // no display, no renderer
    std::cerr << "pelko: " << error.what() << "; try --headless\n";
    return 1;
  }
}
