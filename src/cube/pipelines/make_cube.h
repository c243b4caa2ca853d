#pragma once
// The solvable cube model of a given size: RubiksCube222, RubiksCube333 or RubiksCube444.
#include <memory>
#include <stdexcept>
#include <string>

#include "cube/rubiks_cube.h"

namespace cube {

// A size whose solver is not part of this build.
struct SolverUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws InvalidCube for a size other than 2, 3, 4 or a string of the wrong length, and
// SolverUnavailable when that size's solver is missing.
std::unique_ptr<RubiksCube> make_cube(int size, const std::string& state_string,
                                      const std::string& order = "URFDLB");

// Whether make_cube can build a solver of this size.
bool solver_available(int size);

}  // namespace cube
