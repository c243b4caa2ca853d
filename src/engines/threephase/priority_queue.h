#pragma once
// A binary heap in items[0..count): the children of n are 2n + 1 and 2n + 2, and the item
// for which comparison(other, item) is positive against every other one sits on top.
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ThreePhase {

struct QueueEmpty : std::logic_error {
    QueueEmpty() : std::logic_error("the queue is empty") {}
};

template <typename T>
class PriorityQueue {
  public:
    using Comparison = std::function<int(const T&, const T&)>;

    PriorityQueue(int capacity, Comparison comparison)
        : items_(capacity > 0 ? capacity : 1), comparison_(std::move(comparison)) {}

    void Enqueue(const T& item) {
        if (count_ == static_cast<int>(items_.size())) items_.resize(items_.size() * 2);
        items_[count_] = item;
        int i = count_++;
        while (i > 0) {
            const int p = (i - 1) / 2;
            if (!Heapify(p)) break;
            i = p;
        }
    }

    // Throws QueueEmpty when there is nothing to take.
    T Dequeue() {
        if (count_ == 0) throw QueueEmpty();
        T top = items_[0];
        std::swap(items_[0], items_[count_ - 1]);
        count_--;
        if (count_ >= 1) Heapify(0);
        return top;
    }

    // Keeps the `limit` lowest-ranked items seen: below the limit the item joins; at the
    // limit it takes the place of the top when the top ranks strictly above it.
    void Offer(const T& item, int limit) {
        if (count_ < limit) {
            Enqueue(item);
            return;
        }
        T top = Dequeue();
        if (comparison_(item, top) >= 1) top = item;
        Enqueue(top);
    }

    // All slots, also those past Count().
    std::vector<T>& ToArray() { return items_; }
    void Clear() { count_ = 0; }
    int Count() const { return count_; }
    int Capacity() const { return static_cast<int>(items_.size()); }

  private:
    // Restores the heap below n; true when the item at n changed.
    bool Heapify(int n) {
        bool changed = false;
        for (;;) {
            int best = n;
            const int left = 2 * n + 1, right = 2 * n + 2;
            if (left < count_ && comparison_(items_[n], items_[left]) >= 1) best = left;
            if (right < count_ && comparison_(items_[best], items_[right]) >= 1) best = right;
            if (best == n) return changed;
            std::swap(items_[n], items_[best]);
            changed = true;
            n = best;
        }
    }

    std::vector<T> items_;
    Comparison comparison_;
    int count_ = 0;
};

}  // namespace ThreePhase
