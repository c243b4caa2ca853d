#pragma once
// Failures of the cube model and the solvers. The first five carry the texts the solve road
// passes on; the last two report malformed input (a move, a sticker string).
#include <stdexcept>
#include <string>

namespace cube {

// Base of the failures a solve request turns into its message text.
struct CubeFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ExceptionWrongColor : CubeFailure {
    ExceptionWrongColor() : CubeFailure("Please correct color!") {}
};
struct ExceptionEngine : CubeFailure {
    ExceptionEngine() : CubeFailure("Please correct color!") {}
};
// The search ended without a solution (a length, time or work limit), or its moves did not
// solve the cube.
struct ExceptionNotFound : CubeFailure {
    ExceptionNotFound() : CubeFailure("no solution found") {}
    explicit ExceptionNotFound(const std::string& why) : CubeFailure(why) {}
    static ExceptionNotFound within(int max_moves) {
        return ExceptionNotFound("no solution within " + std::to_string(max_moves) +
                                 " moves and the given budget");
    }
};
struct ExceptionSolved : CubeFailure {
    ExceptionSolved() : CubeFailure("Cube has already solved!") {}
};
// Raised by face recognition with its own message.
struct CubeNotFound : CubeFailure {
    using CubeFailure::CubeFailure;
};

// A move text the notation does not accept (no side named, a layer count the cube lacks).
struct InvalidMove : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// A sticker string or cube that cannot be a cube model (wrong length, unknown order word,
// a letter outside the six, an index outside the stickers).
struct InvalidCube : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

}  // namespace cube
