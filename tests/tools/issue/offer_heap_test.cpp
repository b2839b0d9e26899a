// The offer heap against libstdc++'s std::priority_queue, which the issues were first built
// with: the same offer on top after every push and pop, above all among offers of one cost.
#include "tools/issue/encoder/offer_heap.h"

#include <gtest/gtest.h>

#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace pelko::issue {
namespace {

struct QueuedOffer {
  ExtraOffer offer;
  bool operator>(const QueuedOffer& other) const { return offer.cost > other.offer.cost; }
};

TEST(OfferHeap, KeepsTheTopThatPriorityQueueKeepsAmongEqualCosts) {
  const struct {
    std::string name;
    uint32_t costs;       // offers cost 0 to costs - 1
    uint32_t push_in_16;  // of 16 steps, this many push and the rest pop
  } cases[] = {
      {"all alike, growing", 1, 12},     {"few costs, growing", 3, 11},
      {"few costs, held level", 4, 8},   {"many costs, growing", 1000, 10},
      {"many costs, draining", 1000, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(33);
    OfferHeap heap;
    std::priority_queue<QueuedOffer, std::vector<QueuedOffer>, std::greater<>> queue;
    for (uint32_t step = 0; step < 20000; ++step) {
      if (queue.empty() || random() % 16 < c.push_in_16) {
        const ExtraOffer offer{static_cast<uint32_t>(random() % c.costs), step};
        heap.Push(offer);
        queue.push({offer});
      } else {
        heap.Pop();
        queue.pop();
      }
      ASSERT_EQ(heap.Empty(), queue.empty()) << "step " << step;
      if (queue.empty()) continue;
      ASSERT_EQ(heap.Top().origin, queue.top().offer.origin) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace pelko::issue
