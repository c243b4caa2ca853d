#pragma once
// The exact minimum-cost assignment of items to a few classes of fixed capacity.
#include <vector>

namespace vision::resolve {

// cost[item * classes + c] is the cost of giving `item` class c; capacity[c] is how many items
// class c takes. Returns the class of each item with the least total cost, or an empty list
// when the capacities do not add up to the number of items, one is negative, or a cost is not
// finite.
std::vector<int> balanced_assignment(const std::vector<double>& cost, int classes,
                                     const std::vector<int>& capacity);

}  // namespace vision::resolve
