// The `pelko` command: runs the magazine on the emulated PC, in a window or headless.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/own_executable.h"
#include "emu/headless/headless.h"
#include "emu/pc.h"
#include "emu/window/window_backend.h"
#include "shell/shell.h"

namespace {

using namespace pelko;

constexpr const char* kDefaultIssueName = "demo-issue.exe";

// A bound program's own file, else the demo issue beside the executable, else in the
// installed data folder.
std::string DefaultIssuePath(const char* argv0) {
  const std::filesystem::path self = app::OwnExecutable(argv0);
  if (app::CarriesAppendedBytes(self)) return self.string();
  const std::filesystem::path folder = self.parent_path();
  const std::filesystem::path beside = folder / kDefaultIssueName;
  const std::filesystem::path installed =
      (folder / ".." / "share" / "pelko" / kDefaultIssueName).lexically_normal();
  if (!std::filesystem::exists(beside) && std::filesystem::exists(installed)) {
    return installed.string();
  }
  return beside.string();
}

emu::PcConfig MakeConfig(const app::CommandLine& command_line, const char* argv0) {
  emu::PcConfig config;
  config.dos_version = command_line.dos_version;
  config.free_kb = command_line.free_kb;
  config.mouse_installed = command_line.mouse_installed;
  config.own_path = command_line.issue ? *command_line.issue : DefaultIssuePath(argv0);
  config.command_tail = command_line.command_tail;
  return config;
}

int RunHeadless(const app::CommandLine& command_line, emu::Pc& pc) {
  emu::Script script;
  try {
    if (!command_line.script || *command_line.script == "-") {
      script = emu::ParseScript(std::cin);
    } else {
      std::ifstream file(*command_line.script);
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
  std::error_code error;
  std::filesystem::create_directories(command_line.shots_dir, error);
  return emu::RunHeadless(pc, script, command_line.shots_dir, RunMagazine, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine command_line;
  try {
    command_line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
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
  emu::Pc pc(MakeConfig(command_line, argv[0]), std::cout);
  if (command_line.headless) return RunHeadless(command_line, pc);
  const emu::WindowOptions options{command_line.scale, command_line.fullscreen};
  try {
    return emu::RunInWindow(pc, options, RunMagazine);
  } catch (const std::exception& error) {  // no display, no renderer
    std::cerr << "pelko: " << error.what() << " (try --headless)\n";
    return 1;
  }
}
