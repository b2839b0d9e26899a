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
    size_t hole = size > 2 ? DescendReadingAhead() : 0;
    for (size_t right; (right = 2 * hole + 2) < size;) {
      const size_t child = offers_[right].cost > offers_[right - 1].cost ? right - 1 : right;
      offers_[hole] = offers_[child];
      hole = child;
    }
    if (2 * hole + 2 == size) {  // a left child alone
      offers_[hole] = offers_[size - 1];
      hole = size - 1;
    }
    SiftUp(hole, last);
  }

 private:
  // The hole's way down from the top while the four grandchildren stand, their costs read before
  // the child is chosen, so that a level's reads do not wait for the choice above it: that took
  // the demo issue's parse from 0.24 s of CPU to 0.19 s. Returns the hole.
  size_t DescendReadingAhead() {
    const size_t size = offers_.size();
    ExtraOffer* offers = offers_.data();
    size_t hole = 0;
    uint32_t left = offers[1].cost, right = offers[2].cost;  // the hole's children
    for (;;) {
      const size_t right_child = 2 * hole + 2;
      const size_t last_grandchild = 2 * right_child + 2;
      const bool deeper = last_grandchild < size;
      uint32_t left_left = 0, left_right = 0, right_left = 0, right_right = 0;
      if (deeper) {
        left_left = offers[last_grandchild - 3].cost;
        left_right = offers[last_grandchild - 2].cost;
        right_left = offers[last_grandchild - 1].cost;
        right_right = offers[last_grandchild].cost;
      }
      const bool take_left = right > left;
      const size_t child = take_left ? right_child - 1 : right_child;
      offers[hole] = offers[child];
      hole = child;
      if (!deeper) return hole;
      left = take_left ? left_left : right_left;
      right = take_left ? left_right : right_right;
    }
  }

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
