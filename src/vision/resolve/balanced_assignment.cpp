#include "vision/resolve/balanced_assignment.h"

#include <cmath>
#include <limits>

namespace vision::resolve {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Items are added one at a time along a shortest augmenting path: the new item enters some
// class and, class to class, items already placed move on until a class with room is reached.
// The assignment stays optimal for the items placed so far, so the last one is optimal overall.
class Augmenter {
  public:
    Augmenter(const std::vector<double>& cost, int classes, const std::vector<int>& capacity)
        : cost_(cost), k_(classes), capacity_(capacity), load_(classes, 0) {}

    std::vector<int> run(int items) {
        assigned_.assign(items, -1);
        for (int item = 0; item < items; ++item) add(item);
        return assigned_;
    }

  private:
    const std::vector<double>& cost_;
    const int k_;
    const std::vector<int>& capacity_;
    std::vector<int> load_;
    std::vector<int> assigned_;

    double c(int item, int cls) const { return cost_[static_cast<size_t>(item) * k_ + cls]; }

    void add(int item) {
        // Cheapest move of a placed item from class a to class b, and which item it is.
        std::vector<double> move(k_ * k_, kInf);
        std::vector<int> mover(k_ * k_, -1);
        for (int i = 0; i < item; ++i) {
            const int a = assigned_[i];
            for (int b = 0; b < k_; ++b) {
                const double d = c(i, b) - c(i, a);
                if (b != a && d < move[a * k_ + b]) {
                    move[a * k_ + b] = d;
                    mover[a * k_ + b] = i;
                }
            }
        }
        // Bellman-Ford over the classes; the optimal placement so far has no negative cycle.
        std::vector<double> dist(k_);
        std::vector<int> from(k_, -1);
        for (int b = 0; b < k_; ++b) dist[b] = c(item, b);
        for (int round = 0; round < k_; ++round) {
            bool changed = false;
            for (int a = 0; a < k_; ++a)
                for (int b = 0; b < k_; ++b)
                    if (mover[a * k_ + b] >= 0 && dist[a] + move[a * k_ + b] < dist[b] - 1e-12) {
                        dist[b] = dist[a] + move[a * k_ + b];
                        from[b] = a;
                        changed = true;
                    }
            if (!changed) break;
        }
        int end = -1;
        for (int b = 0; b < k_; ++b)
            if (load_[b] < capacity_[b] && (end < 0 || dist[b] < dist[end])) end = b;
        // Walk back: each step moves its item into the class after it.
        ++load_[end];
        int b = end;
        for (int steps = 0; from[b] >= 0 && steps < k_; ++steps) {
            const int a = from[b];
            assigned_[mover[a * k_ + b]] = b;
            b = a;
        }
        assigned_[item] = b;
    }
};

}  // namespace

std::vector<int> balanced_assignment(const std::vector<double>& cost, int classes,
                                     const std::vector<int>& capacity) {
    if (classes <= 0 || static_cast<int>(capacity.size()) != classes || cost.size() % classes != 0)
        return {};
    const int items = static_cast<int>(cost.size() / classes);
    long total = 0;
    for (int cap : capacity) {
        if (cap < 0) return {};
        total += cap;
    }
    if (total != items) return {};
    for (double v : cost)
        if (!std::isfinite(v)) return {};
    return Augmenter(cost, classes, capacity).run(items);
}

}  // namespace vision::resolve
