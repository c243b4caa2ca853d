#pragma once
// A table of distances, four bits an entry (15: not yet known), filled by a breadth-first
// search on all cores: outward from the solved entries while few are known, then inward
// (each unknown entry looks for a neighbour one closer) once most are.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

#include "base/parallel.h"

namespace Optimal {

class PruneTable {
  public:
    static constexpr uint8_t kUnknown = 15;

    PruneTable() = default;
    explicit PruneTable(uint64_t entries) : entries_(entries), nibbles_((entries + 1) / 2, 0xff) {}

    uint64_t size() const { return entries_; }
    // The entry as stored (kUnknown while not known).
    int raw(uint64_t i) const { return nibbles_[i >> 1] >> ((i & 1) << 2) & 0xf; }
    // The distance, or for an entry a partial fill left unknown the least it can be.
    int get(uint64_t i) const {
        const int v = raw(i);
        return v == kUnknown ? floor_ : v;
    }
    // One more than the depth the fill stopped at (kUnknown for a complete table).
    int floor() const { return floor_; }
    void set_floor(int floor) { floor_ = floor; }
    // Sets an unknown entry; threads may set entries of one byte at once.
    void set(uint64_t i, int value) {
        const uint8_t clear = static_cast<uint8_t>((0xf ^ value) << ((i & 1) << 2));
        __atomic_fetch_and(&nibbles_[i >> 1], static_cast<uint8_t>(~clear), __ATOMIC_RELAXED);
    }

    std::vector<uint8_t>& bytes() { return nibbles_; }
    const std::vector<uint8_t>& bytes() const { return nibbles_; }

    // Fills the table from the entries already set to 0. neighbours(i, visit) calls visit(j)
    // for every entry one turn from i, and again for the entries equal to j by symmetry.
    // progress(fraction of entries known) after each depth. With max_depth the fill stops
    // after that depth, the rest taken as one more. Returns the largest distance set.
    template <class Neighbours>
    int fill(const Neighbours& neighbours, const std::function<void(double)>& progress,
             int max_depth = kUnknown - 2);

  private:
    uint64_t entries_ = 0;
    int floor_ = kUnknown;
    std::vector<uint8_t> nibbles_;
};

template <class Neighbours>
int PruneTable::fill(const Neighbours& neighbours, const std::function<void(double)>& progress,
                     int max_depth) {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    auto count_known = [&] {
        uint64_t n = 0;
        for (uint8_t b : nibbles_) n += ((b & 0xf) != kUnknown) + ((b >> 4) != kUnknown);
        // An odd count leaves the last nibble unused, and unknown.
        return n;
    };
    uint64_t known = count_known();
    int depth = 0;
    for (;; depth++) {
        if (depth >= max_depth) {
            floor_ = known == entries_ ? kUnknown : depth + 1;
            break;
        }
        const bool inward = known * 2 > entries_;
        std::atomic<uint64_t> added{0};
        std::atomic<uint64_t> next{0};
        constexpr uint64_t kChunk = 1 << 16;
        auto work = [&] {
            uint64_t mine = 0;
            for (uint64_t start; (start = next.fetch_add(kChunk)) < entries_;) {
                const uint64_t end = std::min(entries_, start + kChunk);
                for (uint64_t i = start; i < end; i++) {
                    // Outward, a byte of two unknown entries has nothing to expand.
                    if (!inward && (i & 1) == 0 && i + 1 < end && nibbles_[i >> 1] == 0xff) {
                        i++;
                        continue;
                    }
                    const int v = raw(i);
                    if (inward) {
                        if (v != kUnknown) continue;
                        bool found = false;
                        neighbours(i, [&](uint64_t j) {
                            if (!found && raw(j) == depth) found = true;
                        });
                        if (found) {
                            set(i, depth + 1);
                            mine++;
                        }
                    } else if (v == depth) {
                        neighbours(i, [&](uint64_t j) {
                            if (raw(j) == kUnknown) {
                                set(j, depth + 1);
                                mine++;
                            }
                        });
                    }
                }
            }
            added += mine;
        };
        base::run_parallel(static_cast<int>(threads), work);
        // Outward, two threads may both count an entry they set at once: count again.
        if (!inward) {
            known = count_known();
        } else {
            known += added;
        }
        if (progress) progress(static_cast<double>(known) / static_cast<double>(entries_));
        if (added == 0) break;
    }
    return depth;
}

}  // namespace Optimal
