#include "engines/classic/random_cube.h"

#include <utility>

namespace Classic {

CubieCube randomCubieCube(std::mt19937_64& rng) {
    CubieCube c;
    c.setURtoBR(std::uniform_int_distribution<int32_t>(0, N_URtoBR - 1)(rng));
    c.setURFtoDLB(std::uniform_int_distribution<int32_t>(0, N_URFtoDLB - 1)(rng));
    // Exchanging two corners maps the odd-parity half onto the even one one-to-one.
    if (c.edgeParity() != c.cornerParity()) std::swap(c.cp[0], c.cp[1]);
    c.setTwist(static_cast<int16_t>(std::uniform_int_distribution<int>(0, N_TWIST - 1)(rng)));
    c.setFlip(static_cast<int16_t>(std::uniform_int_distribution<int>(0, N_FLIP - 1)(rng)));
    return c;
}

}  // namespace Classic
