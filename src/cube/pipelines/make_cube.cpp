/*
 * Builds the cube model for one size, after checking that the size is 2 to 4 and that the string
 * holds six full faces, so a model's constructor is reached only with a matching length.
 */
#include "cube/pipelines/make_cube.h"

#include "cube/pipelines/rubiks_cube_333.h"
#include "cube/pipelines/rubiks_cube_444.h"
#include "cube/pipelines/solve_outcome.h"
#include "cube/rubiks_cube_222.h"

namespace cube {

bool solver_available(int size) {
    return size >= 2 && size <= 4;
}

std::unique_ptr<RubiksCube> make_cube(int size, const std::string& state_string,
                                      const std::string& order) {
    if (size < 2 || size > 4 || static_cast<int>(state_string.size()) != 6 * size * size)
        throw InvalidCube("a " + std::to_string(size) + "x" + std::to_string(size) + "x" +
                          std::to_string(size) + " needs " + std::to_string(6 * size * size) +
                          " sticker letters, got " + std::to_string(letter_count(state_string)));
    switch (size) {
        case 2:
            return std::make_unique<RubiksCube222>(state_string, order);
        case 3:
            return std::make_unique<RubiksCube333>(state_string, order);
        // Only 4 gets this far, since the check above has thrown for sizes outside 2 to 4; a new
        // size needs its own case.
        default:
            return std::make_unique<RubiksCube444>(state_string, order);
    }
}

}  // namespace cube
