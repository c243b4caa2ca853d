#pragma once
// How each move changes the distances of the three phase-1 pruning tables. For every entry
// the 18 changes (down, same, up) are kept as base-3 digits in one word, so that a search node
// learns from four words which of its children stay within the remaining depth, and their
// distances, without visiting them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/twophase/coord_cube.h"

namespace TwoPhase::MoveMasks {

inline uint32_t UDSliceTwist[CoordCube::N_SLICE * CoordCube::N_TWIST_SYM];
inline uint32_t UDSliceFlip[CoordCube::N_SLICE * CoordCube::N_FLIP_SYM];
inline uint32_t TwistFlip[CoordCube::N_FLIP * CoordCube::N_TWIST_SYM];

// Moves (bit m for move m of the node's own frame) that lower a distance, and those that do
// not raise it.
struct Masks {
    uint32_t down = 0;
    uint32_t notUp = 0;
};

// Frames: an entry seen through even symmetry s, for the node's cube (Plain) or for its
// cube conjugated by symmetry 1 (Conj).
enum class Frame { Plain, Conj };

namespace detail {
// Six base-3 digits (moves 6k .. 6k + 5) as two 6-bit masks: digit 0 down, 1 same, 2 up.
struct Six {
    uint8_t down, notUp;
};
constexpr std::array<Six, 729> makeSix() {
    std::array<Six, 729> t{};
    for (int v = 0; v < 729; v++) {
        int x = v;
        for (int j = 0; j < 6; j++, x /= 3) {
            if (x % 3 == 0) t[v].down |= static_cast<uint8_t>(1 << j);
            if (x % 3 != 2) t[v].notUp |= static_cast<uint8_t>(1 << j);
        }
    }
    return t;
}
inline constexpr std::array<Six, 729> kSix = makeSix();
// spread[frame][s][k][bits]: the node-frame moves whose entry-frame moves are the set bits
// of chunk k (entry moves 6k .. 6k + 5).
inline uint32_t spread[2][8][3][64];
}  // namespace detail

inline Masks decode(uint32_t changes, Frame frame, int sym) {
    const auto& to = detail::spread[frame == Frame::Plain ? 0 : 1][sym];
    const detail::Six& a = detail::kSix[changes % 729];
    const detail::Six& b = detail::kSix[changes / 729 % 729];
    const detail::Six& c = detail::kSix[changes / 531441];
    return {to[0][a.down] | to[1][b.down] | to[2][c.down],
            to[0][a.notUp] | to[1][b.notUp] | to[2][c.notUp]};
}

// Refills the tables from the pruning tables. Caller holds the table lock.
void build();

// Bytes of the three tables in a table file: every word 32-bit little-endian, in the order
// UDSliceTwist, UDSliceFlip, TwistFlip.
inline constexpr std::size_t kFileBytes =
    4 * (std::size(UDSliceTwist) + std::size(UDSliceFlip) + std::size(TwistFlip));

// Appends the tables in file order.
void writeTo(std::string& out);
// Takes the tables from `bytes` (kFileBytes long) after comparing `samples` entries of each
// with the ones the complete pruning tables give. Returns the reason when they are not
// sound, leaving the tables unusable; empty on success. Caller holds the table lock.
std::string readFrom(std::string_view bytes, int samples);

}  // namespace TwoPhase::MoveMasks
