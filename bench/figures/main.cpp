// Each figure of the performance table beside the reference it is judged by, measured in the
// same run on the same data, as a ratio: the headless tour against a plain frame copy for each
// retrace, a shot against libpng's indexed PNG at its fastest level, `build` against zlib -9,
// the decoder against zlib's inflate. Medians of five runs; the ratios carry from machine to
// machine, the times do not.
//
//   bench_figures [tour|paging|shot|build|decoder ...]   (default: every figure; scripts/bench
//   runs it, with the page's figures after it)
#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/figures/tour.h"
#include "emu/headless/headless.h"
#include "emu/headless/shot.h"
#include "emu/pc.h"
#include "issue_format/decompress.h"
#include "platform/c_file.h"
#include "platform/temporary_folder.h"
#include "shell/shell.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/sources/tga.h"
#include "vga/ports.h"

namespace pelko::bench {
namespace {

// Odd, so that one run lies exactly in the middle.
constexpr int kRuns = 5;
// A single shot or decode is short, so a run repeats it; the printed times are divided by these
// counts again.
constexpr int kShotsPerRun = 20;
constexpr int kDecodesPerRun = 10;
// ShotFigure uses this slot without checking it, so the demo issue must hold a readable TGA there.
constexpr int kTopMenuPicture = 5;
constexpr size_t kFrameBytes = 320 * 200;

using Clock = std::chrono::steady_clock;

// Both numbers come from the same run. CPU time can exceed wall time when work is spread over
// several threads or processes.
struct Cost {
  double seconds = 0;      // wall time
  double cpu_seconds = 0;  // of this process and the children it waited for
};

// A running total since the process began, so a cost is the difference of two calls. Children
// count only once they have ended and been waited for, which std::system does.
double CpuSeconds() {
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) +
         seconds(children.ru_stime);
}

// The median over kRuns of what one call of work costs.
Cost Median(const std::function<void()>& work) {
  std::vector<Cost> costs;
  for (int run = 0; run < kRuns; ++run) {
    const double cpu = CpuSeconds();
    const Clock::time_point start = Clock::now();
    work();
    // Braces evaluate from left to right, so the clock stops before the CPU time is read, just as
    // it started after: the wall time does not include the getrusage calls.
    costs.push_back(
        {std::chrono::duration<double>(Clock::now() - start).count(), CpuSeconds() - cpu});
  }
  // Taken after the last push_back, which could have moved the elements. With five runs it is
  // index 2; nth_element puts there the run of median wall time, whose CPU time is returned with
  // it, not a median of its own.
  const auto middle = costs.begin() + kRuns / 2;
  std::nth_element(costs.begin(), middle, costs.end(),
                   [](const Cost& a, const Cost& b) { return a.seconds < b.seconds; });
  return *middle;
}

issue::Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return issue::Bytes(std::istreambuf_iterator<char>(in), {});
}

void PrintRow(const std::string& figure, const std::string& reference, const std::string& now,
              double ratio, const std::string& goal) {
  // The widths match the heading that main prints; a ratio of six characters and its "x" fill the
  // heading's seven.
  std::printf("%-38s %-42s %-24s %6.2fx   %s\n", figure.c_str(), reference.c_str(), now.c_str(),
              ratio, goal.c_str());
}

std::string Milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  return text;
}

// The magazine's whole tour, headless, against one copy of a 320x200 frame for each retrace.
void TourFigure(const std::filesystem::path& issue_path, const issue::ReadIssue& issue,
                bool page_through, const std::filesystem::path& scratch) {
  std::istringstream script_text(TourScript(issue, page_through));
  const emu::Script script = emu::ParseScript(script_text);
  emu::PcConfig config;
  config.own_path = issue_path.string();
  uint64_t frames = 0;
  // Every run gets a new PC and new streams, so none starts from the state the last one left.
  // Building the PC is part of the time; parsing the script is not.
  const Cost tour = Median([&] {
    std::ostringstream out, err;
    emu::Pc pc(config, out);
    const int status = emu::RunHeadless(pc, script, scratch, RunMagazine, out, err);
    if (status != 0) std::cerr << "bench_figures: the tour ended with " << status << err.str();
    // Carried out of the run because the reference below copies as many frames as the tour showed;
    // the tour must therefore be measured first.
    frames = pc.frame();
  });
  std::vector<uint8_t> shown(kFrameBytes, 1), copy(kFrameBytes);
  const Cost floor = Median([&] {
    for (uint64_t frame = 0; frame < frames; ++frame) {
      // Changes one byte before each copy, so no two successive copies need be alike; past the end
      // it wraps, frame 70000 touching byte 6000.
      shown[frame % kFrameBytes] = static_cast<uint8_t>(frame);
      std::memcpy(copy.data(), shown.data(), kFrameBytes);
      // Emits no instruction, but tells the compiler that the copy may be read here, so it cannot
      // leave out the memcpy.
      asm volatile("" : : "r"(copy.data()) : "memory");
    }
  });
  PrintRow(std::string(page_through ? "headless tour, paging" : "headless tour") + " (" +
               std::to_string(frames) + " frames)",
           "a frame copy per retrace: " + Milliseconds(floor.seconds), Milliseconds(tour.seconds),
           tour.seconds / floor.seconds,
           page_through ? "none: it shows the reader's share" : "within 5x");
}

// A PC showing a picture entry in the 256-colour mode, as a menu shows it.
void ShowPicture(emu::Pc& pc, const issue::Picture& picture) {
  pc.vga().SetMode(emu::kMode320x200x256);
  // One byte is one pixel in this mode, so pixel i goes to offset i of the window.
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    pc.vga().WriteMemory(emu::kGraphicsWindow + static_cast<uint32_t>(i), picture.pixels[i]);
  // The index is set once: the DAC moves on to the next colour by itself after three data writes,
  // in the order red, green, blue.
  pc.Out(vga_port::kDacWriteIndex, 0);
  for (const issue::Rgb& colour : picture.palette) {
    // The DAC holds six bits a level, so 255 becomes 63.
    for (const uint8_t level : {colour.r, colour.g, colour.b})
      pc.Out(vga_port::kDacData, static_cast<uint8_t>(level >> 2));
  }
}

// libpng's own indexed PNG of the picture at its fastest level (no filter, as it picks for
// palette images).
bool WriteIndexedPng(const std::filesystem::path& path, const issue::Picture& picture) {
  const platform::CFile file = platform::OpenCFile(path, "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this setjmp, which then returns non-zero; the
  // structures are freed here and the caller gets false.
  if (!file || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_compression_level(png, Z_BEST_SPEED);
  // The header and palette must be set before png_write_info, which writes them out ahead of the
  // rows.
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  for (const issue::Rgb& c : picture.palette) colours.push_back({c.r, c.g, c.b});
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y)
    png_write_row(png, &picture.pixels[static_cast<size_t>(y) * picture.width]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

void ShotFigure(const issue::ReadIssue& issue, const std::filesystem::path& scratch) {
  const issue::TgaReading reading = issue::ReadTga(issue.InSlot(kTopMenuPicture)->expanded);
  std::ostringstream console;
  // This PC never runs the magazine: the picture is put on its screen once, outside the timing,
  // and shot repeatedly.
  emu::Pc pc({}, console);
  ShowPicture(pc, *reading.picture);
  const Cost shot = Median([&] {
    for (int i = 0; i < kShotsPerRun; ++i) emu::WriteShot(pc, scratch / "shot.png");
  });
  const Cost libpng = Median([&] {
    for (int i = 0; i < kShotsPerRun; ++i)
      WriteIndexedPng(scratch / "libpng.png", *reading.picture);
  });
  // The times are shown for one shot. The ratio takes the whole runs, whose equal counts cancel
  // out.
  PrintRow("shot of a 320x200 menu",
           "libpng indexed, level 1: " + Milliseconds(libpng.seconds / kShotsPerRun),
           Milliseconds(shot.seconds / kShotsPerRun), shot.seconds / libpng.seconds, "within 2x");
}

std::string SecondsWithCpu(const Cost& cost) {
  char text[48];
  std::snprintf(text, sizeof text, "%.3f s (CPU %.3f s)", cost.seconds, cost.cpu_seconds);
  return text;
}

// `pelko-issue build` of the demo's sources against zlib -9 on the entries it makes.
void BuildFigure(const issue::ReadIssue& issue, const std::filesystem::path& scratch) {
  // The single quotes keep the shell from splitting paths that hold spaces.
  const std::string command = std::string("'") + PELKO_ISSUE_TOOL + "' build --quiet '" +
                              PELKO_DEMO_MANIFEST + "' -o '" + (scratch / "built.exe").string() +
                              "'";
  // The time includes starting the shell and the tool, as std::system returns only when the
  // command has ended.
  const Cost build = Median([&] {
    if (std::system(command.c_str()) != 0) std::cerr << "bench_figures: " << command << " failed\n";
  });
  size_t total = 0;
  const Cost zlib = Median([&] {
    // Reset for each run, or the size printed would be five times too large.
    total = 0;
    for (const issue::ReadEntry& entry : issue.entries) {
      // compress2 takes the room in size and leaves the packed length there; compressBound gives
      // the worst case, so the output fits.
      uLongf size = compressBound(entry.expanded.size());
      std::vector<Bytef> packed(size);
      compress2(packed.data(), &size, entry.expanded.data(), entry.expanded.size(), 9);
      total += entry.expanded.size();
    }
  });
  // Compared outside the timing. The row is marked when the bytes differ, as the build timed then
  // did not make the demo issue.
  const bool same = ReadFile(scratch / "built.exe") == ReadFile(PELKO_DEMO_ISSUE);
  PrintRow("build of the demo's sources" + std::string(same ? "" : " (NOT the demo's bytes)"),
           "zlib -9 on " + std::to_string(total / 1024) + " KB: " + SecondsWithCpu(zlib),
           SecondsWithCpu(build), build.seconds / zlib.seconds, "within 3.5x");
  PrintRow("  its CPU", "", "", build.cpu_seconds / zlib.cpu_seconds, "within 6x");
}

// The decoder on every entry of the demo issue against zlib inflating zlib -9 of the same.
void DecoderFigure(const issue::Bytes& file, const issue::ReadIssue& issue) {
  // Packed beforehand, so that only inflating is timed, and trimmed to the real length that
  // uncompress is given.
  std::vector<std::vector<Bytef>> deflated;
  for (const issue::ReadEntry& entry : issue.entries) {
    uLongf size = compressBound(entry.expanded.size());
    deflated.emplace_back(size);
    compress2(deflated.back().data(), &size, entry.expanded.data(), entry.expanded.size(), 9);
    deflated.back().resize(size);
  }
  // One buffer of 1 MiB serves both decoders, so an entry must expand to no more than that.
  std::vector<uint8_t> output(1 << 20);
  const Cost ours = Median([&] {
    for (int i = 0; i < kDecodesPerRun; ++i) {
      for (const issue::ReadEntry& entry : issue.entries) {
        Decompress(std::span(file).subspan(entry.offset, entry.result.source_size), output);
      }
    }
  });
  const Cost zlib = Median([&] {
    for (int i = 0; i < kDecodesPerRun; ++i) {
      for (const std::vector<Bytef>& stream : deflated) {
        // Set anew for each stream: uncompress replaces the room with the length it wrote, which
        // could be too little for the next one.
        uLongf size = output.size();
        uncompress(output.data(), &size, stream.data(), stream.size());
      }
    }
  });
  // The ratio is turned round here, zlib's time over ours, so higher is better, unlike in the
  // other rows: 3 ms against 1.5 ms shows 2.00x.
  PrintRow("decoder, every entry (speed-up)",
           "zlib inflate of -9: " + Milliseconds(zlib.seconds / kDecodesPerRun),
           Milliseconds(ours.seconds / kDecodesPerRun), zlib.seconds / ours.seconds,
           "faster than zlib (above 1x)");
}

}  // namespace
}  // namespace pelko::bench

int main(int argc, char** argv) {
  using namespace pelko::bench;
  const pelko::issue::Bytes file = ReadFile(PELKO_DEMO_ISSUE);
  const pelko::issue::ReadIssue issue = pelko::issue::ReadIssueFile(file);
  // Checked before the scratch folder is made, so this early return leaves nothing behind.
  if (!issue.damage.empty() || issue.entries.empty()) {
    std::cerr << "bench_figures: cannot read " << PELKO_DEMO_ISSUE << ": "
              << (issue.damage.empty() ? "no entries" : issue.damage.front()) << '\n';
    return 1;
  }
  const std::filesystem::path scratch = pelko::platform::NewTemporaryFolder("pelko-bench");
  std::printf("%-38s %-42s %-24s %7s   %s\n", "figure", "reference in the same run", "now", "ratio",
              "goal");
  const auto asked = [&](const char* name) {
    // No arguments ask for every figure. The string_view makes std::find compare the text of the
    // arguments and not their pointers; a name that matches no figure is passed over.
    return argc < 2 || std::find(argv + 1, argv + argc, std::string_view(name)) != argv + argc;
  };
  if (asked("tour")) TourFigure(PELKO_DEMO_ISSUE, issue, /*page_through=*/false, scratch);
  if (asked("paging")) TourFigure(PELKO_DEMO_ISSUE, issue, /*page_through=*/true, scratch);
  if (asked("shot")) ShotFigure(issue, scratch);
  if (asked("build")) BuildFigure(issue, scratch);
  if (asked("decoder")) DecoderFigure(file, issue);
  std::filesystem::remove_all(scratch);
  return 0;
}
