/*
 * Keeps the 24 wings as an array, turns it move by move, checks it, and colours the edges of a
 * 3x3x3 from it. A turn cycles the positions listed in the cycle tables. A wing number carries its
 * edge in w % 12 and its half in w / 12, and both checkEdge and the colouring rest on that split.
 */
#include "engines/threephase/edge_cube.h"

#include "engines/threephase/center_cube.h"
#include "engines/threephase/moves.h"
#include "engines/threephase/util.h"

namespace ThreePhase {
namespace {

using namespace Moves;

// Wing cycles of the outer groups; a wide group adds one inner cycle.
constexpr std::array<std::array<std::array<int, 4>, 2>, 6> outerCycles = {{
    {{{0, 1, 2, 3}, {12, 13, 14, 15}}},
    {{{11, 15, 10, 19}, {23, 3, 22, 7}}},
    {{{0, 11, 6, 8}, {12, 23, 18, 20}}},
    {{{4, 5, 6, 7}, {16, 17, 18, 19}}},
    {{{1, 20, 5, 21}, {13, 8, 17, 9}}},
    {{{2, 9, 4, 10}, {14, 21, 16, 22}}},
}};
constexpr std::array<std::array<int, 4>, 6> innerCycles = {{
    {9, 22, 11, 20},
    {2, 16, 6, 12},
    {3, 19, 5, 13},
    {8, 23, 10, 21},
    {14, 0, 18, 4},
    {7, 15, 1, 17},
}};

// Entries i and i + 12 are the two facelets of one 3x3x3 edge, such as F2 at 0 and U8 at 12.
// EdgeColor must name its faces in the same order, {F, U}, or a solved cube would come out with
// swapped colours.
constexpr std::array<int, 24> EdgeMap = {F2, L2, B2, R2, B8, L8, F8, R8, F4, B6, B4, F6,
                                         U8, U4, U2, U6, D8, D4, D2, D6, L6, L4, R6, R4};
constexpr std::array<std::array<int, 2>, 12> EdgeColor = {{{F, U},
                                                           {L, U},
                                                           {B, U},
                                                           {R, U},
                                                           {B, D},
                                                           {L, D},
                                                           {F, D},
                                                           {R, D},
                                                           {F, L},
                                                           {B, L},
                                                           {B, R},
                                                           {F, R}}};

}  // namespace

EdgeCube::EdgeCube() {
    for (int i = 0; i < 24; i++) ep[i] = static_cast<int8_t>(i);
}

// A number outside 0..35, eom included, changes nothing. Move 19 (Uw2) gives g = 6 and p = 1: the
// two cycles of group 0 turn first, then innerCycles[0].
void EdgeCube::move(int m) {
    if (m < 0 || m >= 36) return;
    const int g = m / 3, p = m % 3;
    for (const auto& c : outerCycles[g % 6]) Util::swap(ep.data(), c[0], c[1], c[2], c[3], p);
    if (g >= 6) {
        const auto& c = innerCycles[g - 6];
        Util::swap(ep.data(), c[0], c[1], c[2], c[3], p);
    }
}

int EdgeCube::getParity() const {
    return Util::parity(ep.data(), 24);
}

bool EdgeCube::checkEdge() const {
    int seen = 0, second = 0;
    for (int i = 0; i < 12; i++) {
        const int w = ep[i];
        if (w < 0 || w >= 24) return false;
        // Both wings of an edge share a bit: 3 and 15 both give 1 << 3. Twelve positions without a
        // clash therefore cover all twelve edges.
        const int bit = 1 << (w % 12);
        if (seen & bit) return false;  // a wing with its partner, or a wing twice
        seen |= bit;
        if (w >= 12) second ^= 1;
    }
    return second == 0;
}

bool EdgeCube::isPermutation() const {
    int seen = 0;
    for (int w : ep) {
        // The range test has to come first, since shifting by a negative count is undefined.
        if (w < 0 || w >= 24 || (seen >> w) & 1) return false;
        seen |= 1 << w;
    }
    return true;
}

void EdgeCube::fill333Facelet(char* facelet) const {
    for (int i = 0; i < 24; i++) {
        const int w = ep[i];
        facelet[EdgeMap[i]] =
            (w >= 0 && w < 24) ? Moves::cube333Color[EdgeColor[w % 12][w / 12]] : '?';
    }
}

}  // namespace ThreePhase
