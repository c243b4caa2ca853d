/*
 * Tracks the corners through turns and draws them as 3x3x3 stickers. Six quarter turns, given as
 * permutation and twist numbers, are multiplied up to eighteen move cubes on first use, and move
 * multiplies the current state by one of them. CornMult writes prod while it still reads a and b,
 * so prod must be a different object from both; move goes through a temporary for that reason.
 */
#include "engines/threephase/corner_cube.h"

#include "engines/threephase/moves.h"
#include "engines/threephase/util.h"

namespace ThreePhase {
namespace {

using namespace Moves;

struct MoveCubes {
    std::array<CornerCube, 18> cube;
    MoveCubes() {
        constexpr std::array<std::array<int, 2>, 6> quarter = {
            {{15120, 0}, {21021, 1494}, {8064, 1236}, {9, 0}, {1230, 412}, {224, 137}}};
        for (int f = 0; f < 6; f++) {
            cube[3 * f] = CornerCube(quarter[f][0], quarter[f][1]);
            CornerCube::CornMult(cube[3 * f], cube[3 * f], cube[3 * f + 1]);
            CornerCube::CornMult(cube[3 * f + 1], cube[3 * f], cube[3 * f + 2]);
        }
    }
};

const MoveCubes& moveCube() {
    static const MoveCubes cubes;
    return cubes;
}

}  // namespace

const std::array<std::array<int, 3>, 8> CornerCube::cornerFacelet = {{{U9, R1, F3},
                                                                      {U7, F1, L3},
                                                                      {U1, L1, B3},
                                                                      {U3, B1, R3},
                                                                      {D3, F9, R7},
                                                                      {D1, L9, F7},
                                                                      {D7, B9, L7},
                                                                      {D9, R9, B7}}};

CornerCube::CornerCube() : cp{0, 1, 2, 3, 4, 5, 6, 7}, co{} {}

CornerCube::CornerCube(int cperm, int twist) {
    setCPerm(cperm);
    setTwist(twist);
}

void CornerCube::setCPerm(int idx) {
    Util::set8Perm(cp.data(), idx);
}

void CornerCube::setTwist(int idx) {
    // Starting at 15 keeps sum positive, since seven digits take off at most 14; co[7] then makes
    // the total twist a multiple of 3. Index 1494 gives 2, 0, 0, 1, 1, 0, 0, and 11 % 3 = 2 for
    // the last corner.
    int sum = 15;
    for (int i = 6; i >= 0; i--) {
        co[i] = static_cast<int8_t>(idx % 3);
        sum -= co[i];
        idx /= 3;
    }
    co[7] = static_cast<int8_t>(sum % 3);
}

void CornerCube::move(int m) {
    if (m < 0 || m >= 18) return;
    CornerCube temps;
    CornMult(*this, moveCube().cube[m], temps);
    copy(temps);
}

int CornerCube::getParity() const {
    return Util::parity(cp.data(), 8);
}

bool CornerCube::isPermutation() const {
    int seen = 0;
    for (int c : cp) {
        if (c < 0 || c >= 8 || (seen >> c) & 1) return false;
        seen |= 1 << c;
    }
    for (int o : co)
        if (o < 0 || o > 2) return false;
    return true;
}

void CornerCube::CornMult(const CornerCube& a, const CornerCube& b, CornerCube& prod) {
    for (int c = 0; c < 8; c++) {
        prod.cp[c] = a.cp[b.cp[c]];
        prod.co[c] = static_cast<int8_t>((a.co[b.cp[c]] + b.co[c]) % 3);
    }
}

void CornerCube::fill333Facelet(char* facelet) const {
    for (int i = 0; i < 8; i++) {
        // Sticker n of piece j shows at slot (n + o) % 3 of position i, so twist 1 puts the U/D
        // sticker at slot 1. A facelet number divided by 9 is its face.
        const int j = cp[i], o = co[i];
        for (int n = 0; n < 3; n++)
            facelet[cornerFacelet[i][(n + o) % 3]] = Moves::cube333Color[cornerFacelet[j][n] / 9];
    }
}

}  // namespace ThreePhase
