// The balanced assignment against exhaustive search on small random problems.
#include "vision/resolve/balanced_assignment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

using vision::resolve::balanced_assignment;

// Checks that balanced_assignment gives each item one class, fills the classes exactly to their
// capacities and reaches the least total cost. Costs lie in one flat vector, k per item, so item i
// in class c costs cost[i * k + c]. On random problems total prices the returned assignment and
// exhaustive finds the true minimum by trying every filling; the other tests use hand-made costs.
double total(const std::vector<double>& cost, int k, const std::vector<int>& a) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += cost[i * k + a[i]];
    return sum;
}

// The least total cost over every assignment that fills each class exactly.
double exhaustive(const std::vector<double>& cost, int k, std::vector<int> room) {
    const int items = static_cast<int>(cost.size()) / k;
    double best = std::numeric_limits<double>::infinity();
    std::function<void(int, double)> go = [&](int i, double sum) {
        if (i == items) {
            best = std::min(best, sum);
            return;
        }
        for (int c = 0; c < k; ++c)
            if (room[c] > 0) {
                // The place is taken for the recursion and given back afterwards, so the next
                // class sees the room unchanged.
                --room[c];
                go(i + 1, sum + cost[i * k + c]);
                ++room[c];
            }
    };
    go(0, 0);
    return best;
}

TEST(BalancedAssignment, MatchesExhaustiveSearch) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> value(0, 50);
    // At most 8 items keep the search small: {2, 1, 1, 1, 1, 2} is the largest with 8! / (2! * 2!)
    // = 10080 fillings. Classes with capacity 0 must stay empty.
    const std::vector<std::vector<int>> capacities = {{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2},
                                                      {3, 0, 2, 1, 0, 2}, {4, 4},
                                                      {0, 0, 8},          {2, 1, 1, 1, 1, 2}};
    for (const auto& capacity : capacities)
        for (int trial = 0; trial < 30; ++trial) {
            const int k = static_cast<int>(capacity.size());
            int items = 0;
            for (int c : capacity) items += c;
            std::vector<double> cost(items * k);
            // Rounded costs make ties, which the search must handle as well.
            for (double& v : cost) v = trial % 2 ? std::round(value(rng) / 10) : value(rng);
            const auto a = balanced_assignment(cost, k, capacity);
            ASSERT_EQ(a.size(), static_cast<size_t>(items));
            std::vector<int> load(k, 0);
            for (int c : a) {
                // The range is checked before the class is used as an index into load.
                ASSERT_GE(c, 0);
                ASSERT_LT(c, k);
                ++load[c];
            }
            EXPECT_EQ(load, capacity);
            // Costs are compared and not assignments, because ties can allow several best ones.
            EXPECT_NEAR(total(cost, k, a), exhaustive(cost, k, capacity), 1e-9);
        }
}

TEST(BalancedAssignment, TheCheapestClassIsTakenWhenThereIsRoom) {
    // Everyone prefers class 0, which has room for one: the item that loses most elsewhere.
    const std::vector<double> cost = {0, 5, 0, 9, 0, 1};
    // Leaving class 0 costs the items 5, 9 and 1 more. Item 1 keeps it, for a total of 5 + 0 + 1 =
    // 6; giving it to item 0 would cost 10, to item 2 14.
    EXPECT_EQ(balanced_assignment(cost, 2, {1, 2}), (std::vector<int>{1, 0, 1}));
}

TEST(BalancedAssignment, ImpossibleProblemsGiveNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(balanced_assignment({1, 2, 3, 4}, 2, {1, 2}).empty());   // room for 3, 2 items
    // The capacities still add up to the 2 items, so a check of the sum alone would let this
    // through.
    EXPECT_TRUE(balanced_assignment({1, 2, 3, 4}, 2, {3, -1}).empty());  // negative room
    EXPECT_TRUE(balanced_assignment({1, 2, 3}, 2, {1, 1}).empty());      // ragged costs
    EXPECT_TRUE(balanced_assignment({1, nan, 3, 4}, 2, {1, 1}).empty());
    // With no classes the number of items cannot be derived from the costs.
    EXPECT_TRUE(balanced_assignment({1, 2}, 0, {}).empty());
}

}  // namespace
