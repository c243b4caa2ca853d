/*
 * Draws a corner permutation, a twist and a flip freely, and redraws the edge permutation until
 * its parity equals the corners', because face turns can never reach a cube whose two parities
 * differ.
 */
#pragma once
// Uniformly random solvable cubie cubes for the tests.
#include <random>

#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/util.h"

namespace twophase_test {

inline TwoPhase::CubieCube random_cube(std::mt19937& rng) {
    using TwoPhase::Util::getNParity;
    std::uniform_int_distribution<int> cperm(0, 40319), twist(0, 2186), flip(0, 2047);
    // The bounds are inclusive, so the top value is 12! - 1.
    std::uniform_int_distribution<int> eperm(0, 479001599);
    const int c = cperm(rng);
    int e = eperm(rng);
    while (getNParity(e, 12) != getNParity(c, 8)) e = eperm(rng);
    return TwoPhase::CubieCube(c, twist(rng), e, flip(rng));
}

}  // namespace twophase_test
