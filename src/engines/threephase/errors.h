#pragma once
// Failures of the 4x4x4 engine. All derive from Error, so a caller can catch the family.
#include <stdexcept>
#include <string>

namespace ThreePhase {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The 96 stickers describe no cube: a letter outside "URFDLB", wrong centre counts, wings
// or corners that are not one of each piece.
struct InvalidCube : Error {
    using Error::Error;
};

// The search ended without a solution: a state no phase can reach, a limit of the move
// arrays, or the work bound; also the last stage rejecting the reduced cube.
struct NotFound : Error {
    using Error::Error;
};

// The tables could not be prepared (a file that cannot be read or written, a build that did
// not converge).
struct TableError : Error {
    using Error::Error;
};

}  // namespace ThreePhase
