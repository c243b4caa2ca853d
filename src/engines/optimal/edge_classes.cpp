/*
 * Groups the raw values into classes whose members the eight rotations turn into one another. It
 * first tabulates what each rotation does to the slice and to the flip, so that the image of a raw
 * value takes two lookups. Three passes then find the least image of each value, number the values
 * that are their own least, and replace least values by class numbers while collecting
 * stabilisers. The passes reuse raw_class_ with a changing meaning, so their order is fixed.
 */
#include "engines/optimal/edge_classes.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "base/parallel.h"
#include "engines/optimal/move_tables.h"

namespace Optimal {
namespace {

int all_cores() {
    // hardware_concurrency() may return 0 when the count is not known.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Runs f(i) for i in [0, n) on all cores, in chunks.
template <class F>
void parallel_for(uint64_t n, const F& f) {
    // Threads claim chunks from this counter, so f runs in no fixed order and must write only what
    // belongs to its own i. For 1013760 values there are 62 chunks, the last cut short by the min.
    std::atomic<uint64_t> next{0};
    constexpr uint64_t kChunk = 1 << 14;
    base::run_parallel(all_cores(), [&] {
        for (uint64_t start; (start = next.fetch_add(kChunk)) < n;)
            for (uint64_t i = start, end = std::min(n, start + kChunk); i < end; i++) f(i);
    });
}

}  // namespace

const EdgeClasses& EdgeClasses::get(Slice kind) {
    if (kind == Slice::Sorted) {
        static const EdgeClasses sorted(Slice::Sorted);
        return sorted;
    }
    static const EdgeClasses places(Slice::Places);
    return places;
}

EdgeClasses::EdgeClasses(Slice kind) : kind_(kind) {
    const MoveTables& t = MoveTables::get();
    slice_move_ = kind == Slice::Sorted ? &t.slice_sorted_move : &t.slice_move;
    const uint32_t raws = static_cast<uint32_t>(slices()) * kFlips;
    const bool sorted = kind == Slice::Sorted;
    // How the rotations change each coordinate: the slice by itself, the flip together with
    // the slice edges' places (a quarter rotation about U-D flips the slice edges).
    std::vector<std::array<uint16_t, kSyms>> slice_conj(slices());
    for (int s = 0; s < slices(); s++) {
        Cubie c;
        if (sorted)
            c.set_slice_sorted(s);
        else
            c.set_slice(s);
        for (int r = 0; r < kSyms; r++)
            slice_conj[s][r] = static_cast<uint16_t>(slice_of(conjugate(c, r)));
    }
    // Sized by places alone, because the order of the slice edges does not affect flips; image()
    // divides a sorted slice by 24 to index it.
    std::vector<std::array<uint16_t, kSyms>> flip_conj(static_cast<size_t>(kSlices) * kFlips);
    parallel_for(flip_conj.size(), [&](uint64_t i) {
        Cubie c;
        c.set_slice(static_cast<int>(i / kFlips));
        c.set_flip(static_cast<int>(i % kFlips));
        for (int r = 0; r < kSyms; r++)
            flip_conj[i][r] = static_cast<uint16_t>(conjugate(c, r).flip());
    });
    auto image = [&](uint32_t raw, int r) {
        const uint32_t slice = raw / kFlips, flip = raw % kFlips;
        const uint32_t places = sorted ? slice / 24 : slice;
        return static_cast<uint32_t>(slice_conj[slice][r]) * kFlips +
               flip_conj[static_cast<size_t>(places) * kFlips + flip][r];
    };
    // First the least value each raw value rotates to, and the rotation.
    raw_class_.assign(raws, 0);
    parallel_for(raws, [&](uint64_t i) {
        const uint32_t raw = static_cast<uint32_t>(i);
        uint32_t least = raw, by = 0;
        for (int s = 1; s < kSyms; s++) {
            const uint32_t to = image(raw, s);
            // The strict comparison leaves rotation 0 for a value that is its own least, and the
            // lowest-numbered rotation on a tie.
            if (to < least) least = to, by = static_cast<uint32_t>(s);
        }
        raw_class_[raw] = least << 3 | by;
    });
    // The values that are their own least are the classes, numbered in order.
    std::vector<uint8_t> is_rep(raws);
    for (uint32_t raw = 0; raw < raws; raw++) {
        if (raw_class_[raw] >> 3 != raw) continue;
        is_rep[raw] = 1;
        raw_class_[raw] = static_cast<uint32_t>(rep_.size()) << 3;
        rep_.push_back(raw);
    }
    stabiliser_.assign(rep_.size(), 1);
    parallel_for(raws, [&](uint64_t i) {
        const uint32_t raw = static_cast<uint32_t>(i);
        if (!is_rep[raw]) {
            const uint32_t least = raw_class_[raw] >> 3;
            // The entry at least was numbered in the pass before and is not written in this one,
            // so threads may read it at once. The low three bits keep the rotation.
            raw_class_[raw] = (raw_class_[least] & ~7u) | (raw_class_[raw] & 7u);
            return;
        }
        uint8_t stab = 1;
        for (int s = 1; s < kSyms; s++)
            if (image(raw, s) == raw) stab |= static_cast<uint8_t>(1 << s);
        stabiliser_[raw_class_[raw] >> 3] = stab;
    });
}

}  // namespace Optimal
