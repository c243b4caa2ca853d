#pragma once
// The search for a nearly optimal assignment that passes a check, when the optimal one does
// not: balanced re-letterings of a few uncertain stickers, cheapest first.
#include <functional>
#include <optional>
#include <vector>

namespace vision::resolve {

struct AlternativeSearch {
    const std::vector<double>* cost = nullptr;   // cost[item * 6 + class]
    const std::vector<int>* assigned = nullptr;  // the optimal balanced assignment
    std::vector<int> suspects;  // items to consider first (on pieces that fail the check)
    double margin = 0;          // the largest extra cost allowed
    int max_items = 12;         // items re-lettered at most
    int max_checks = 400;       // checks tried at most
};

// The cheapest assignment within the margin that keeps every class's size and passes `valid`,
// or nothing.
std::optional<std::vector<int>> nearest_valid(
    const AlternativeSearch& search, const std::function<bool(const std::vector<int>&)>& valid);

}  // namespace vision::resolve
