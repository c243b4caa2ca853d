#pragma once
// Cubes drawn uniformly from all reachable 3x3x3 states.
#include <random>

#include "engines/classic/cubie_cube.h"

namespace Classic {

// Uniform over the reachable group: random corner and edge permutations of equal parity,
// random twist and flip.
CubieCube randomCubieCube(std::mt19937_64& rng);

}  // namespace Classic
