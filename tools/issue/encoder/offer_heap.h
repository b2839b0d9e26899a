// The offers of long matches that one state of the optimal parse holds, the cheapest on top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelko::issue {

// A match of 10 bytes or more from origin, at this cost to any of its targets.
struct ExtraOffer {
  uint32_t cost;
  uint32_t origin;
};

// A binary heap by cost that moves its offers exactly as libstdc++'s std::priority_queue (with
// std::greater) moves them, which the issues were first built with: of several offers of the
// same cost, the one that comes to the top decides the stream's bytes. Its own code keeps that
// order whatever library the tool is built with, and its 8-byte offers (the target's limit is
// found again from the origin) took the parse of the demo issue's entries from 0.35 s of CPU to
// 0.32 s.
class OfferHeap {
 public:
  bool Empty() const { return offers_.empty(); }
  const ExtraOffer& Top() const { return offers_.front(); }
  void Clear() { offers_.clear(); }

  void Push(const ExtraOffer& offer) {
    offers_.push_back(offer);
    SiftUp(offers_.size() - 1, offer);
  }

  // The last offer fills the hole that the top leaves: the hole goes down to a leaf by the
  // cheaper child (the right one of two alike), and the last offer rises from there.
  void Pop() {
    const ExtraOffer last = offers_.back();
    offers_.pop_back();
    const size_t size = offers_.size();
    if (size == 0) return;
    size_t hole = 0, child = 0;
    while (child < (size - 1) / 2) {
      child = 2 * (child + 1);
      if (offers_[child].cost > offers_[child - 1].cost) --child;
      offers_[hole] = offers_[child];
      hole = child;
    }
    if (size % 2 == 0 && child == (size - 2) / 2) {
      child = 2 * (child + 1) - 1;
      offers_[hole] = offers_[child];
      hole = child;
    }
    SiftUp(hole, last);
  }

 private:
  void SiftUp(size_t hole, const ExtraOffer& offer) {
    while (hole > 0) {
      const size_t parent = (hole - 1) / 2;
      if (!(offers_[parent].cost > offer.cost)) break;
      offers_[hole] = offers_[parent];
      hole = parent;
    }
    offers_[hole] = offer;
  }

  std::vector<ExtraOffer> offers_;
};

}  // namespace pelko::issue
