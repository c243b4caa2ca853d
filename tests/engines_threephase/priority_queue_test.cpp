/*
 * Fills priority queues with random and hand-picked items under a comparison that brings the
 * largest value to the top, then compares what remains or comes out with a sorted copy of the same
 * data. Enqueue is tested as an unbounded insert that grows the storage, and Offer as an insert
 * under a limit passed with each call. Each item carries an id besides its value, so the tests can
 * tell which of two equal items survived.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engines/threephase/priority_queue.h"

namespace {

using ThreePhase::PriorityQueue;

struct Item {
    int value = 0;
    int id = 0;
};

PriorityQueue<Item> largestOnTop(int capacity) {
    // A positive result puts b above a, so 7 comes out before 5; the values used here stay below
    // 300, so the subtraction cannot overflow.
    return PriorityQueue<Item>(capacity,
                               [](const Item& a, const Item& b) { return b.value - a.value; });
}

TEST(ThreePhasePriorityQueue, DequeuesLargestFirstAndGrows) {
    auto q = largestOnTop(4);
    std::mt19937 rng(3);
    std::vector<int> values;
    for (int i = 0; i < 50; i++) {
        values.push_back(static_cast<int>(rng() % 20));
        q.Enqueue({values.back(), i});
    }
    EXPECT_EQ(q.Count(), 50);
    EXPECT_GE(q.Capacity(), 50);
    std::sort(values.rbegin(), values.rend());
    for (int v : values) EXPECT_EQ(q.Dequeue().value, v);
    EXPECT_EQ(q.Count(), 0);
}

TEST(ThreePhasePriorityQueue, EmptyQueueRefusesToDequeue) {
    auto q = largestOnTop(2);
    EXPECT_THROW(q.Dequeue(), ThreePhase::QueueEmpty);
    q.Enqueue({1, 0});
    q.Clear();
    try {
        q.Dequeue();
        FAIL() << "no failure";
    } catch (const ThreePhase::QueueEmpty& e) {
        EXPECT_STREQ(e.what(), "the queue is empty");
    }
}

TEST(ThreePhasePriorityQueue, OfferKeepsTheSmallestAndTheEarlierOfEqualOnes) {
    auto q = largestOnTop(8);
    std::mt19937 rng(11);
    std::vector<Item> seen;
    for (int i = 0; i < 1000; i++) {
        seen.push_back({static_cast<int>(rng() % 300), i});
        q.Offer(seen.back(), 8);
    }
    std::stable_sort(seen.begin(), seen.end(),
                     [](const Item& a, const Item& b) { return a.value < b.value; });
    std::vector<Item> kept(q.ToArray().begin(), q.ToArray().begin() + q.Count());
    ASSERT_EQ(kept.size(), 8u);
    std::sort(kept.begin(), kept.end(),
              [](const Item& a, const Item& b) { return a.value < b.value; });
    for (size_t i = 0; i < kept.size(); i++) EXPECT_EQ(kept[i].value, seen[i].value);

    // At the limit, an item equal to the top does not replace it.
    auto tie = largestOnTop(2);
    tie.Offer({5, 1}, 2);
    tie.Offer({7, 2}, 2);
    tie.Offer({7, 3}, 2);
    // The item with id 3 equals the top value 7 and was turned away, so id 2 is still there.
    EXPECT_EQ(tie.Dequeue().id, 2);
    tie.Offer({6, 4}, 1);  // a larger item does not displace a smaller top
    EXPECT_EQ(tie.Dequeue().id, 1);
}

}  // namespace
