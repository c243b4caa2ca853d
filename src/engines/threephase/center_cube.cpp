/*
 * Holds the solved centres and copies the colour of each block of four, once the four agree, to
 * the middle facelet of a 3x3x3 face.
 */
#include "engines/threephase/center_cube.h"

#include "engines/threephase/errors.h"
#include "engines/threephase/moves.h"

namespace ThreePhase {
namespace {
constexpr std::array<int, 6> center333Map = {0, 4, 2, 1, 5, 3};
}  // namespace

CenterCube::CenterCube()
    : ct{0, 0, 0, 0, 3, 3, 3, 3, 2, 2, 2, 2, 5, 5, 5, 5, 1, 1, 1, 1, 4, 4, 4, 4} {}

void CenterCube::fill333Facelet(char* facelet) const {
    for (int i = 0; i < 6; i++) {
        // Face 1 maps to block 4 and so reads from ct[16].
        const int b = center333Map[i] * 4;
        const int color = ct[b];
        for (int j = 1; j < 4; j++)
            if (ct[b + j] != color) throw NotFound("Unsolved Center");
        if (color < 0 || color > 5) throw NotFound("Unsolved Center");
        facelet[9 * i + 4] = Moves::cube333Color[color];
    }
}

}  // namespace ThreePhase
