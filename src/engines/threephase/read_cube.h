#pragma once
// Reading the 96 stickers of a 4x4x4 into pieces, with the checks that keep the search safe.
#include <string>

#include "engines/threephase/full_cube.h"

namespace ThreePhase {

// 96 letters of "URFDLB", faces U R F D L B, 16 stickers each row by row. Throws InvalidCube
// unless they show four centres of each colour and one of every wing and corner, each with
// the colours of a real piece.
FullCube readCube(const std::string& facelet);

}  // namespace ThreePhase
