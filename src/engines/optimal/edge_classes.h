#pragma once
// Edge orientation together with the slice edges (their places, or their places and order),
// reduced by the 8 rotations that keep the U-D axis: each raw value slice * kFlips + flip
// maps to a class and the rotation that turns it into the class's own value. With places only
// there are about 127000 classes, with places and order about 3.05 million (a 97 MB map,
// built on all cores in a second or two).
#include <array>
#include <cstdint>
#include <vector>

#include "engines/optimal/cubie.h"

namespace Optimal {

class EdgeClasses {
  public:
    // Places only (small, for tests) or places and order.
    enum class Slice { Places, Sorted };

    // The classes of this process, built on first use (thread-safe).
    static const EdgeClasses& get(Slice kind);

    Slice kind() const { return kind_; }
    int slices() const { return kind_ == Slice::Sorted ? kSlicesSorted : kSlices; }
    int solved_slice() const { return kind_ == Slice::Sorted ? kSolvedSliceSorted : kSolvedSlice; }
    uint32_t classes() const { return static_cast<uint32_t>(rep_.size()); }

    // The slice coordinate of a cube and after turn m.
    int slice_of(const Cubie& c) const {
        return kind_ == Slice::Sorted ? c.slice_sorted() : c.slice();
    }
    uint16_t slice_move(int slice, int m) const { return (*slice_move_)[slice][m]; }

    // class << 3 | the rotation that turns this raw value into its class's own.
    uint32_t class_of(int slice, int flip) const {
        return raw_class_[static_cast<size_t>(slice) * kFlips + flip];
    }
    void prefetch(int slice, int flip) const {
        __builtin_prefetch(&raw_class_[static_cast<size_t>(slice) * kFlips + flip]);
    }
    // The class's own raw value, and the rotations that leave it unchanged (bit s).
    uint32_t rep(uint32_t cls) const { return rep_[cls]; }
    uint8_t stabiliser(uint32_t cls) const { return stabiliser_[cls]; }

  private:
    explicit EdgeClasses(Slice kind);

    Slice kind_;
    const std::vector<std::array<uint16_t, kMoves>>* slice_move_;
    std::vector<uint32_t> raw_class_, rep_;
    std::vector<uint8_t> stabiliser_;
};

}  // namespace Optimal
