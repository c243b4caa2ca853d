/*
 * Looks for the cheapest change to a set of class labels that keeps the number of items in each
 * class and passes the caller's check. uncertain_items picks the few items whose second or third
 * choice is nearly as cheap as the assigned class. Enumerator then walks the keep-or-change
 * decisions for them depth first, storing balanced combinations within the margin, and
 * nearest_valid tries these in order of cost. The node, leaf and check caps bound the work, so an
 * empty result does not prove that no valid assignment exists.
 */
#include "vision/resolve/valid_alternative.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace vision::resolve {
namespace {

constexpr int kColourClasses = 6;
constexpr int kOptionsPerItem = 2;
constexpr long kNodeBudget = 300000;
constexpr size_t kLeafCap = 5000;

struct Item {
    int index;
    std::vector<std::pair<double, int>> options;  // (extra cost, class), cheapest first
};

struct Leaf {
    double cost;
    std::vector<std::pair<int, int>> changes;  // (item, class)
};

class Enumerator {
  public:
    Enumerator(const std::vector<Item>& items, const std::vector<int>& assigned, double margin)
        : items_(items), assigned_(assigned), margin_(margin), floor_(items.size() + 1, 0.0) {
        // Filled from the back, so that each entry adds its own item to the sum behind it. Keeping
        // an item costs 0, hence the start at 0; an extra cost is negative when the balanced
        // assignment gave the item a class dearer than its own cheapest. Cheapest extras of -2 and
        // 1 give floors of -2, 0 and 0.
        for (size_t i = items.size(); i-- > 0;) {
            double cheapest = 0;
            for (const auto& [extra, cls] : items[i].options) cheapest = std::min(cheapest, extra);
            floor_[i] = floor_[i + 1] + cheapest;
        }
    }

    // Good for one call: the leaves are moved out and the node count is not reset.
    std::vector<Leaf> run() {
        visit(0, 0.0);
        return std::move(leaves_);
    }

  private:
    const std::vector<Item>& items_;
    const std::vector<int>& assigned_;
    const double margin_;
    std::vector<double> floor_;  // the least extra cost the items from k on can add
    // Per class, items gained minus items lost on the current path; all zeros means the class
    // sizes are unchanged.
    std::array<int, kColourClasses> surplus_{};
    std::vector<std::pair<int, int>> changes_;
    std::vector<Leaf> leaves_;
    long nodes_ = 0;

    bool balanced() const {
        return std::all_of(surplus_.begin(), surplus_.end(), [](int s) { return s == 0; });
    }

    void visit(size_t k, double cost) {
        if (++nodes_ > kNodeBudget || leaves_.size() >= kLeafCap) return;
        // The floor is added because a later negative extra can still bring a path that is over
        // the margin back under it.
        if (cost + floor_[k] > margin_) return;
        // One remaining item can take at most one unit off the total excess, so a path with an
        // excess of 2 and one item left can never balance.
        int excess = 0;
        for (int s : surplus_) excess += std::max(s, 0);
        if (excess > static_cast<int>(items_.size() - k)) return;
        if (k == items_.size()) {
            // A path without changes is the original assignment, so it is not offered as an
            // alternative.
            if (!changes_.empty() && balanced()) leaves_.push_back({cost, changes_});
            return;
        }
        visit(k + 1, cost);
        const Item& item = items_[k];
        const int from = assigned_[item.index];
        for (const auto& [extra, to] : item.options) {
            --surplus_[from];
            ++surplus_[to];
            changes_.emplace_back(item.index, to);
            visit(k + 1, cost + extra);
            changes_.pop_back();
            ++surplus_[from];
            --surplus_[to];
        }
    }
};

std::vector<Item> uncertain_items(const AlternativeSearch& search) {
    const auto& cost = *search.cost;
    const auto& assigned = *search.assigned;
    const int count = static_cast<int>(assigned.size());
    std::vector<Item> items;
    std::vector<bool> suspect(count, false);
    for (int s : search.suspects)
        if (s >= 0 && s < count) suspect[s] = true;
    for (int i = 0; i < count; ++i) {
        Item item{i, {}};
        const double own = cost[i * kColourClasses + assigned[i]];
        for (int c = 0; c < kColourClasses; ++c) {
            // Measured against the assigned class, not the cheapest one, so it can be below zero.
            const double extra = cost[i * kColourClasses + c] - own;
            if (c != assigned[i] && extra <= search.margin) item.options.emplace_back(extra, c);
        }
        std::sort(item.options.begin(), item.options.end());
        if (item.options.size() > kOptionsPerItem) item.options.resize(kOptionsPerItem);
        if (!item.options.empty()) items.push_back(std::move(item));
    }
    // Suspects come first, then the items that are cheapest to change. Reading front() relies on
    // items without options having been left out above.
    std::sort(items.begin(), items.end(), [&suspect](const Item& a, const Item& b) {
        if (suspect[a.index] != suspect[b.index]) return static_cast<bool>(suspect[a.index]);
        return a.options.front().first < b.options.front().first;
    });
    // Cutting after the sort drops the non-suspects with the dearest changes first.
    if (static_cast<int>(items.size()) > search.max_items) items.resize(search.max_items);
    return items;
}

}  // namespace

std::optional<std::vector<int>> nearest_valid(
    const AlternativeSearch& search, const std::function<bool(const std::vector<int>&)>& valid) {
    if (!search.cost || !search.assigned ||
        search.cost->size() != search.assigned->size() * kColourClasses)
        return std::nullopt;
    const std::vector<Item> items = uncertain_items(search);
    std::vector<Leaf> leaves = Enumerator(items, *search.assigned, search.margin).run();
    // Leaves arrive in search order, not by cost; sorting them makes the first one that passes the
    // cheapest of those collected.
    std::stable_sort(leaves.begin(), leaves.end(),
                     [](const Leaf& a, const Leaf& b) { return a.cost < b.cost; });
    int checks = 0;
    for (const Leaf& leaf : leaves) {
        if (++checks > search.max_checks) break;
        std::vector<int> candidate = *search.assigned;
        for (const auto& [item, cls] : leaf.changes) candidate[item] = cls;
        if (valid(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace vision::resolve
