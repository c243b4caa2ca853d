#pragma once
// A table of distances over blocks of kTwists entries (entry block * kTwists + twist), two bits
// an entry: the distance mod 3, or 3 while not known. A turn changes a distance by at most
// one, so a search that knows the exact distance of a node reads its child's from the two
// bits. Filled by a breadth-first search on all cores, outward from the solved entry while few
// are known and inward (each unknown entry looks for a neighbour one closer) once most are;
// the work of a block's turns is shared by its kTwists entries, whose neighbours lie in 18
// blocks of 547 bytes, so the fill runs from the caches.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "base/parallel.h"
#include "engines/optimal/cubie.h"
#include "engines/optimal/move_tables.h"

namespace Optimal {

class DistanceTable {
  public:
    static constexpr int kUnknown = 3;

    DistanceTable() = default;
    // A view of (entries + 3) / 4 bytes owned elsewhere.
    DistanceTable(uint8_t* data, uint64_t entries) : data_(data), entries_(entries) {}
    static uint64_t bytes_for(uint64_t entries) { return (entries + 3) / 4; }

    uint64_t size() const { return entries_; }
    uint64_t bytes() const { return bytes_for(entries_); }
    const uint8_t* data() const { return data_; }
    // The entry as stored: the distance mod 3, or kUnknown.
    int raw(uint64_t i) const { return data_[i >> 2] >> ((i & 3) << 1) & 3; }
    // The distance of an entry next to one `near` turns away (its exact distance, or floor()
    // when that one is unknown).
    int next_to(uint64_t i, int near) const {
        const int v = raw(i);
        if (v == kUnknown) return floor_;
        if (near >= floor_) return floor_ - 1;
        return near + kStep[(v - near % 3 + 3) % 3];
    }
    void prefetch(uint64_t i) const { __builtin_prefetch(data_ + (i >> 2)); }

    // One more than the depth a partial fill stopped at (a large value for a complete table):
    // the least distance an unknown entry can have.
    int floor() const { return floor_; }
    void set_floor(int floor) { floor_ = floor; }

    // Sets an unknown entry to a distance (mod 3); true if it was unknown. Threads may set
    // entries of one byte at once.
    bool set(uint64_t i, int distance) {
        const int shift = static_cast<int>((i & 3) << 1);
        const uint8_t clear = static_cast<uint8_t>((3 ^ distance % 3) << shift);
        const uint8_t old =
            __atomic_fetch_and(&data_[i >> 2], static_cast<uint8_t>(~clear), __ATOMIC_RELAXED);
        return (old >> shift & 3) == kUnknown;
    }

    static constexpr int kComplete = 99;

    // Fills the table from its solved entry (every other entry unknown). space.blocks();
    // space.neighbours(block, to, sym) gives the block each turn leads to and the rotation
    // that makes the twist its own there; space.stabiliser(block), the rotations (bit s)
    // under which a block's entries come in equal sets. progress(fraction known) after each
    // depth; with max_depth the rest are left unknown. A set `cancel` stops the fill within
    // moments, the table left partly filled. Returns the largest distance set (-1 when
    // cancelled).
    template <class Space>
    int fill(const Space& space, uint64_t solved, const std::function<void(double)>& progress,
             int max_depth = kComplete, const std::atomic<bool>* cancel = nullptr);

  private:
    static constexpr std::array<int, 3> kStep{0, 1, -1};
    uint8_t* data_ = nullptr;
    uint64_t entries_ = 0;
    int floor_ = kComplete;
};

template <class Space>
int DistanceTable::fill(const Space& space, uint64_t solved,
                        const std::function<void(double)>& progress, int max_depth,
                        const std::atomic<bool>* cancel) {
    const MoveTables& t = MoveTables::get();
    // The twist after turn m seen through rotation s, at (m * kSyms + s) * kTwists + twist.
    std::vector<uint16_t> twist_after(static_cast<size_t>(kMoves) * kSyms * kTwists);
    for (int m = 0; m < kMoves; m++)
        for (int s = 0; s < kSyms; s++)
            for (int tw = 0; tw < kTwists; tw++)
                twist_after[(static_cast<size_t>(m) * kSyms + s) * kTwists + tw] =
                    t.twist_conj[t.twist_move[tw][m]][s];
    const uint32_t blocks = space.blocks();
    std::fill_n(data_, bytes(), 0xff);
    set(solved, 0);
    uint64_t known = 1, frontier = 1;
    int depth = 0;
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (; depth < max_depth && frontier > 0; depth++) {
        const uint64_t unknown = entries_ - known;
        const bool inward = unknown < frontier * 4;
        const int here = depth % 3, next = (depth + 1) % 3;
        std::atomic<uint32_t> next_block{0};
        std::atomic<uint64_t> added{0};
        constexpr uint32_t kChunk = 64;
        auto work = [&] {
            uint64_t mine = 0;
            std::array<uint32_t, kMoves> to{};
            std::array<uint8_t, kMoves> sym{};
            std::array<const uint16_t*, kMoves> after{};
            for (uint32_t start; (start = next_block.fetch_add(kChunk)) < blocks;) {
                if (cancel && cancel->load(std::memory_order_relaxed)) break;
                for (uint32_t b = start, end = std::min(blocks, start + kChunk); b < end; b++) {
                    const uint64_t first = static_cast<uint64_t>(b) * kTwists;
                    bool ready = false;
                    auto prepare = [&] {
                        if (ready) return;
                        space.neighbours(b, to, sym);
                        for (int m = 0; m < kMoves; m++)
                            after[m] =
                                &twist_after[(static_cast<size_t>(m) * kSyms + sym[m]) * kTwists];
                        ready = true;
                    };
                    for (int tw = 0; tw < kTwists; tw++) {
                        const uint64_t i = first + static_cast<uint64_t>(tw);
                        // Four entries of one byte none of which is of interest.
                        if ((i & 3) == 0 && tw + 4 <= kTwists) {
                            const unsigned byte = data_[i >> 2];
                            const unsigned x = inward ? byte : byte ^ (0x55u * (3 ^ here));
                            if ((x & x >> 1 & 0x55u) == 0) {
                                tw += 3;
                                continue;
                            }
                        }
                        const int v = raw(i);
                        if (inward) {
                            if (v != kUnknown) continue;
                            prepare();
                            for (int m = 0; m < kMoves; m++) {
                                if (raw(static_cast<uint64_t>(to[m]) * kTwists + after[m][tw]) !=
                                    here)
                                    continue;
                                mine += set(i, next);
                                break;
                            }
                        } else if (v == here) {
                            prepare();
                            for (int m = 0; m < kMoves; m++) {
                                const uint64_t base = static_cast<uint64_t>(to[m]) * kTwists;
                                const int tw2 = after[m][tw];
                                if (raw(base + tw2) == kUnknown) mine += set(base + tw2, next);
                                const uint8_t stab = space.stabiliser(to[m]);
                                if (stab == 1) continue;
                                for (int s = 1; s < kSyms; s++) {
                                    if (!(stab >> s & 1)) continue;
                                    const uint64_t j = base + t.twist_conj[tw2][s];
                                    if (raw(j) == kUnknown) mine += set(j, next);
                                }
                            }
                        }
                    }
                }
            }
            added += mine;
        };
        base::run_parallel(threads, work);
        if (cancel && cancel->load()) return -1;
        frontier = added;
        known += frontier;
        if (progress) progress(static_cast<double>(known) / static_cast<double>(entries_));
    }
    floor_ = known == entries_ ? kComplete : depth + 1;
    return frontier > 0 ? depth : depth - 1;
}

}  // namespace Optimal
