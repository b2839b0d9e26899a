// The LZ91 codec on a menu-like picture: the decoder against a memcpy of the same bytes and
// against the stream walker's decoder; the optimal parse against the greedy one; the demo
// issue's menu pictures; a whole issue built.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "issue_format/decompress.h"
#include "issue_format/entry_kinds.h"
#include "tools/issue/encoder/lz91_encoder.h"
#include "tools/issue/encoder/lz91_greedy.h"
#include "tools/issue/encoder/lz91_walk.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/sources/tga.h"

namespace {

using pelko::issue::Bytes;
using pelko::issue::Picture;

// A sky of dithered bands, hills with grain, framed label boxes with glyph-like ink.
Bytes MenuPicture(uint32_t seed) {
  // The standard fixes the sequence of mt19937, and the raw draws are used without a distribution,
  // so a seed gives the same grain on each run and timings stay comparable.
  std::mt19937 random(seed);
  Picture picture{320, 200, {}, {}};
  // Colours 0 to 15 are the text colours, which the labels draw with (14 and 10); the sky and
  // hills use the ramp above them.
  for (int c = 0; c < 16; ++c) picture.palette[c] = pelko::issue::TextColours()[c];
  for (int c = 16; c < 256; ++c)
    picture.palette[c] = {uint8_t(c), uint8_t(255 - c), uint8_t(c / 2)};
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // The hills' edge waves between rows 100 and 140; the seed shifts it sideways, so pictures
      // of different seeds differ in shape as well as in grain.
      const bool hill = y > 120 + 20 * std::sin((x + seed) / 40.0);
      // Hills take 100 to 103. The sky climbs one colour every three rows, with random dither on
      // alternate pixels: row 90 gives 16 + 30 = 46, or 47 where the dither falls.
      uint8_t colour = hill ? 100 + (random() % 4) : 16 + y / 3 + ((x + y) % 2) * (random() % 2);
      // Three boxes 200 pixels wide, in the odd bands of 24 rows: rows 24-47, 72-95 and 120-143.
      // The next odd band would begin at row 168, which the last test leaves out.
      const bool label = x >= 60 && x < 260 && (y / 24) % 2 == 1 && y < 168;
      if (label && (x == 60 || x == 259 || y % 24 == 0 || y % 24 == 23)) colour = 14;
      // Ink falls on about a third of the pixels of rows 4 to 19 of a box, in cells of eight
      // columns whose last two stay free, like the gaps between letters.
      if (label && y % 24 > 3 && y % 24 < 20 && x % 8 < 6 && (random() % 3 == 0)) colour = 10;
      picture.pixels.push_back(colour);
    }
  }
  return pelko::issue::MakeTga(picture);
}

// The reader's bar: flat buttons with borders and arrows, values below 16.
Bytes ButtonBar() {
  Picture bar{640, 48, {}, {}};
  for (int c = 0; c < 16; ++c) bar.palette[c] = pelko::issue::TextColours()[c];
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 640; ++x) {
      // The pattern repeats every 70 columns: x = 71 and x = 138 are the left and right borders of
      // the second button.
      const bool edge = y == 3 || y == 46 || x % 70 == 1 || x % 70 == 68;
      // A triangle that widens downwards around column 35 of its button: row 12 has one pixel, as
      // (12 - 10) / 2 = 1, and row 39 has 27, columns 22 to 48.
      const bool arrow = std::abs(x % 70 - 35) < (y - 10) / 2 && y > 10 && y < 40;
      // The first match wins: the black margin covers the side borders, and a border covers the
      // button's face.
      bar.pixels.push_back(y < 3 || y == 47 ? 0 : edge ? 15 : arrow ? 14 : 7);
    }
  }
  return pelko::issue::MakeTga(bar);
}

// Made on first use and kept until the program ends, so the decoders, the memcpy and the encoders
// all work on the same bytes.
const Bytes& Picture0() {
  static const Bytes picture = MenuPicture(1);
  return picture;
}
const Bytes& Stream0() {
  static const Bytes stream = pelko::issue::EncodeOptimal(Picture0());
  return stream;
}

// The output is allocated once, outside the loop. Its 65536 bytes leave 1536 beyond the 64000
// pixels for the TGA's header and palette.
void Decode(benchmark::State& state) {
  Bytes output(65536);
  for (auto _ : state) {
    // Both calls keep the optimiser from dropping work whose output nobody reads: the first makes
    // the result count as used, the second the bytes written to memory.
    benchmark::DoNotOptimize(pelko::Decompress(Stream0(), output));
    benchmark::ClobberMemory();
  }
  // The rate counts expanded bytes, not stream bytes, so that it can be set beside the rate of
  // Memcpy.
  state.SetBytesProcessed(state.iterations() * Picture0().size());
}
BENCHMARK(Decode);

void DecodeReference(benchmark::State& state) {
  Bytes output(65536);
  for (auto _ : state) {
    benchmark::DoNotOptimize(pelko::issue::ReferenceDecompress(Stream0(), output));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * Picture0().size());
}
BENCHMARK(DecodeReference);

void Memcpy(benchmark::State& state) {
  Bytes output(65536);
  for (auto _ : state) {
    std::memcpy(output.data(), Picture0().data(), Picture0().size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * Picture0().size());
}
BENCHMARK(Memcpy);

void DecodeButtonBar(benchmark::State& state, bool reference) {
  // Encoded before the loop, so only decoding is timed.
  const Bytes stream = pelko::issue::EncodeOptimal(ButtonBar());
  Bytes output(65536);
  for (auto _ : state) {
    benchmark::DoNotOptimize(reference ? pelko::issue::ReferenceDecompress(stream, output)
                                       : pelko::Decompress(stream, output));
    benchmark::ClobberMemory();
  }
  // Reckoned from the entry's fixed size, so the rate is right only while ButtonBar() makes a file
  // of exactly that size.
  state.SetBytesProcessed(state.iterations() * pelko::kButtonBarEntrySize);
}
BENCHMARK_CAPTURE(DecodeButtonBar, decoder, false);
BENCHMARK_CAPTURE(DecodeButtonBar, walker, true);

// The demo issue beside the program (app/demo-issue.exe in the build tree), or the file that
// PELKO_DEMO_ISSUE names.
std::filesystem::path DemoIssuePath() {
  if (const char* named = std::getenv("PELKO_DEMO_ISSUE")) return named;
  std::error_code error;
  // With an error code a failed read gives an empty path instead of throwing, and the result is
  // then relative to the working directory. Otherwise build/bench/program leads to
  // build/app/demo-issue.exe.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return self.parent_path().parent_path() / "app" / "demo-issue.exe";
}

const Bytes& DemoIssue() {
  // A file that cannot be opened reads as no bytes.
  static const Bytes file = [] {
    std::ifstream in(DemoIssuePath(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }();
  return file;
}

// The stored stream of one entry of the demo issue; empty when there is no such file.
std::span<const uint8_t> DemoStream(uint16_t entry) {
  // Parsed once. The spans returned point into the static bytes of DemoIssue(), so they stay valid
  // between benchmarks.
  static const pelko::issue::ReadIssue issue = pelko::issue::ReadIssueFile(DemoIssue());
  if (issue.directory.empty() || entry >= issue.entries.size()) return {};
  const pelko::issue::ReadEntry& read = issue.entries[entry];
  return std::span<const uint8_t>(DemoIssue()).subspan(read.offset, read.result.source_size);
}

// Arguments: the entry, then 1 for the stream walker's decoder.
void DecodeDemoMenuPicture(benchmark::State& state) {
  const std::span<const uint8_t> stream = DemoStream(static_cast<uint16_t>(state.range(0)));
  if (stream.empty()) {
    state.SkipWithError(("no demo issue at " + DemoIssuePath().string()).c_str());
    return;
  }
  const bool reference = state.range(1) != 0;
  Bytes output(65536);
  uint32_t size = 0;
  for (auto _ : state) {
    const pelko::DecompressResult result = reference
                                               ? pelko::issue::ReferenceDecompress(stream, output)
                                               : pelko::Decompress(stream, output);
    // Entries expand to different sizes, so the rate takes its size from the decoder's own result.
    size = result.output_size;
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * size);
}
// Registers the two decoders one after the other for each entry, so their rows stand together in
// the report: 5/0, then 5/1.
BENCHMARK(DecodeDemoMenuPicture)->Apply([](benchmark::internal::Benchmark* benchmark) {
  for (const int entry : {5, 25, 10, 6, 58, 36, 37, 57})
    benchmark->Args({entry, 0})->Args({entry, 1});
});

void EncodeOptimal(benchmark::State& state) {
  size_t size = 0;
  for (auto _ : state) size = pelko::issue::EncodeOptimal(Picture0()).size();
  // Reports the stream's length beside the time, since the two parses trade one for the other;
  // compare it with the same counter of EncodeGreedy.
  state.counters["stream_bytes"] = static_cast<double>(size);
}
BENCHMARK(EncodeOptimal)->Unit(benchmark::kMillisecond);

void EncodeGreedy(benchmark::State& state) {
  size_t size = 0;
  for (auto _ : state) size = pelko::issue::EncodeGreedy(Picture0()).size();
  state.counters["stream_bytes"] = static_cast<double>(size);
}
BENCHMARK(EncodeGreedy)->Unit(benchmark::kMillisecond);

std::vector<Bytes> IssueEntries() {
  std::vector<Bytes> entries;
  for (uint16_t i = 0; i < 61; ++i) {
    // Each case adds exactly one entry, which keeps the index in the vector equal to the entry
    // number; BuildWholeIssue uses that index as the slot.
    switch (pelko::KindOfEntry(i)) {
      case pelko::EntryKind::kPicture:
        entries.push_back(MenuPicture(i));
        break;
      case pelko::EntryKind::kButtonBar:
        entries.push_back(Bytes(pelko::kButtonBarEntrySize, 7));
        break;
      case pelko::EntryKind::kFont:
        entries.push_back(Bytes(pelko::kFontEntrySize));
        // A byte pattern that climbs by 4 or 5 and wraps at 256, repeating after 2048 bytes: k =
        // 100 gives 3700 >> 3 = 462, stored as 206.
        for (size_t k = 0; k < entries.back().size(); ++k) entries.back()[k] = uint8_t(k * 37 >> 3);
        break;
      case pelko::EntryKind::kArticle: {
        std::string text;
        for (int line = 0; line < 120; ++line) {
          // The line and entry numbers keep the lines from being identical, while the rest repeats
          // and compresses well.
          text +=
              "Sor " + std::to_string(line) + " a " + std::to_string(i) + ". cikkben, ennyi.\r\n";
        }
        entries.push_back(Bytes(text.begin(), text.end()));
        break;
      }
    }
  }
  return entries;
}

void BuildWholeIssue(benchmark::State& state) {
  const std::vector<Bytes> issue_entries = IssueEntries();
  pelko::issue::SlotEntries entries;
  // The entries are made and put in their slots before the loop, so the time is that of
  // BuildIssueInSlots alone.
  for (size_t i = 0; i < issue_entries.size(); ++i) entries[static_cast<int>(i)] = issue_entries[i];
  size_t size = 0;
  for (auto _ : state) size = pelko::issue::BuildIssueInSlots(entries).size();
  state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BuildWholeIssue)->Unit(benchmark::kMillisecond);

}  // namespace
