// The menu tree check on trees with more paths than can be walked: 16 menus of 20 items each
// opening the next, and 200 menus in 16 layers, each menu opening every menu of the next layer;
// beside them the built-in tree.
#include "issue_format/menu_tree_check.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "issue_format/built_in_issue.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/menu_records.h"

namespace {

using namespace pelko;
using menutree::MenuRecord;

constexpr uint16_t kPicture = 5;

// Every entry is there, with the size of its kind in the demo issue.
std::optional<uint32_t> Sizes(uint16_t entry) {
  return KindOfEntry(entry) == EntryKind::kPicture ? kPictureEntrySize : 1000;
}

// Menus in layers of these sizes, the first the top menu alone; each menu opens every menu of
// the next layer, round and round until it has `items` items; the last layer's menus go back.
std::vector<uint8_t> LayeredTree(const std::vector<int>& layers, int items) {
  const int menus = std::accumulate(layers.begin(), layers.end(), 0);
  std::vector<MenuRecord> tree(menus, {0, 15, kPicture, 8, 5, "", {{20, 40, "<<", 0, 0}}});
  for (int layer = 0, first = 0; layer + 1 < int(layers.size()); first += layers[layer++]) {
    const int next = first + layers[layer];
    for (int menu = first; menu < next; ++menu) {
      tree[menu].items.clear();
      for (int i = 0; i < items; ++i) {
        tree[menu].items.push_back({20, 40, "On", 1, uint16_t(next + i % layers[layer + 1])});
      }
    }
  }
  const std::vector<uint16_t> positions = menutree::PackedPositions(tree);
  for (MenuRecord& record : tree) {
    for (menutree::ItemRecord& item : record.items) {
      if (item.action == 1) item.argument = positions[item.argument];
    }
  }
  return menutree::PackMenuRecords(tree);
}

void Check(benchmark::State& state, const std::vector<uint8_t>& tree) {
  if (const auto fault = menutree::CheckMenuTree(tree, Sizes))
    state.SkipWithError(fault->Text().c_str());
  for (auto _ : state) benchmark::DoNotOptimize(menutree::CheckMenuTree(tree, Sizes));
  state.counters["bytes"] = static_cast<double>(tree.size());
}

void BuiltInTree(benchmark::State& state) {
  const std::span<const uint8_t> built_in = menutree::BuiltInMenuTree();
  Check(state, {built_in.begin(), built_in.end()});
}
BENCHMARK(BuiltInTree)->Unit(benchmark::kMicrosecond);

// 20^15 paths.
void SixteenMenusOfTwentyItems(benchmark::State& state) {
  Check(state, LayeredTree(std::vector<int>(16, 1), 20));
}
BENCHMARK(SixteenMenusOfTwentyItems)->Unit(benchmark::kMicrosecond);

// The top menu, then 15 layers of 13 or 14 menus: 200 menus, about 13^15 paths.
void TwoHundredMenusInLayers(benchmark::State& state) {
  std::vector<int> layers = {1, 14, 14, 14, 14, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13};
  Check(state, LayeredTree(layers, 14));
}
BENCHMARK(TwoHundredMenusInLayers)->Unit(benchmark::kMicrosecond);

}  // namespace
