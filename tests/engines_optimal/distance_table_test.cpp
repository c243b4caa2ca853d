// The breadth-first fill of a two-bit table, outward and then inward, against a plain
// breadth-first search over the same coordinates: the slice edges' places and the twist.
#include "engines/optimal/distance_table.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace Optimal;

// Blocks: the places of the slice edges; no rotations.
struct SliceSpace {
    const MoveTables& t = MoveTables::get();
    uint32_t blocks() const { return kSlices; }
    // Gives fill the block each turn leads to. Blocks are raw slice places, not classes merged by
    // rotation, so the rotation that goes with each turn is 0.
    void neighbours(uint32_t block, std::array<uint32_t, kMoves>& to,
                    std::array<uint8_t, kMoves>& sym) const {
        for (int m = 0; m < kMoves; m++) to[m] = t.slice_move[block][m];
        sym.fill(0);
    }
    // Only bit 0 is set: no further rotation is reported as keeping a block.
    uint8_t stabiliser(uint32_t) const { return 1; }
};

TEST(OptimalDistanceTable, FillAgreesWithAPlainSearch) {
    const MoveTables& t = MoveTables::get();
    const uint64_t entries = static_cast<uint64_t>(kSlices) * kTwists;
    // An entry is slice * kTwists + twist, and the solved twist is 0, so nothing is added.
    const uint64_t solved = static_cast<uint64_t>(kSolvedSlice) * kTwists;
    std::vector<int> want(entries, -1);
    std::deque<uint64_t> queue{solved};
    want[solved] = 0;
    while (!queue.empty()) {
        const uint64_t i = queue.front();
        queue.pop_front();
        for (int m = 0; m < kMoves; m++) {
            const uint64_t j = static_cast<uint64_t>(t.slice_move[i / kTwists][m]) * kTwists +
                               t.twist_move[i % kTwists][m];
            // The queue runs in order of distance, so the first visit gives the shortest one; -1
            // marks entries not yet reached.
            if (want[j] < 0) want[j] = want[i] + 1, queue.push_back(j);
        }
    }
    for (const int max_depth : {DistanceTable::kComplete, 4}) {
        // A new buffer for each depth keeps the complete fill's entries out of the partial one.
        std::vector<uint8_t> bytes(DistanceTable::bytes_for(entries));
        DistanceTable table(bytes.data(), entries);
        std::vector<double> progress;
        const int deepest = table.fill(
            SliceSpace{}, solved, [&](double f) { progress.push_back(f); }, max_depth);
        const bool complete = max_depth == DistanceTable::kComplete;
        int most = 0;
        for (uint64_t i = 0; i < entries; i++) {
            most = std::max(most, want[i]);
            // Only the distance modulo 3 is stored: 5 reads as 2. After the partial fill, entries
            // beyond 4 turns must still be unknown.
            if (want[i] <= (complete ? 99 : max_depth))
                ASSERT_EQ(table.raw(i), want[i] % 3) << i;
            else
                ASSERT_EQ(table.raw(i), DistanceTable::kUnknown) << i;
        }
        EXPECT_EQ(deepest, complete ? most : max_depth);
        // After a fill to depth 4 the floor is 5, the least distance an unknown entry can have.
        EXPECT_EQ(table.floor(), complete ? DistanceTable::kComplete : max_depth + 1);
        ASSERT_FALSE(progress.empty());
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(progress.back() == 1.0, complete);
        // Next to an entry of known distance, the two bits give the exact distance.
        for (uint64_t i = 0; i < entries; i += 97) {
            if (!complete) continue;
            for (int m = 0; m < kMoves; m++) {
                const uint64_t j = static_cast<uint64_t>(t.slice_move[i / kTwists][m]) * kTwists +
                                   t.twist_move[i % kTwists][m];
                // Turns can be undone, so neighbours differ by at most one and the remainder
                // decides: next to distance 4, a stored 0 means 3, 1 means 4 and 2 means 5.
                ASSERT_EQ(table.next_to(j, want[i]), want[j]);
            }
        }
    }
}

}  // namespace
