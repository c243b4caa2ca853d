#include "cube/pipelines/make_cube.h"

#include "cube/rubiks_cube_222.h"
#if __has_include("cube/pipelines/rubiks_cube_333.h")
#include "cube/pipelines/rubiks_cube_333.h"
#define CUBEWISE_HAVE_333 1
#endif
#if __has_include("cube/pipelines/rubiks_cube_444.h")
#include "cube/pipelines/rubiks_cube_444.h"
#define CUBEWISE_HAVE_444 1
#endif

namespace cube {

bool solver_available(int size) {
    switch (size) {
        case 2:
            return true;
#ifdef CUBEWISE_HAVE_333
        case 3:
            return true;
#endif
#ifdef CUBEWISE_HAVE_444
        case 4:
            return true;
#endif
        default:
            return false;
    }
}

std::unique_ptr<RubiksCube> make_cube(int size, const std::string& state_string,
                                      const std::string& order) {
    if (static_cast<int>(state_string.size()) != 6 * size * size || size < 2 || size > 4)
        throw InvalidCube("a " + std::to_string(size) + "x" + std::to_string(size) + "x" +
                          std::to_string(size) + " needs " + std::to_string(6 * size * size) +
                          " sticker letters, got " + std::to_string(state_string.size()));
    switch (size) {
        case 2:
            return std::make_unique<RubiksCube222>(state_string, order);
#ifdef CUBEWISE_HAVE_333
        case 3:
            return std::make_unique<RubiksCube333>(state_string, order);
#endif
#ifdef CUBEWISE_HAVE_444
        case 4:
            return std::make_unique<RubiksCube444>(state_string, order);
#endif
        default:
            throw SolverUnavailable("the " + std::to_string(size) + "x" + std::to_string(size) +
                                    "x" + std::to_string(size) + " solver is not available yet");
    }
}

}  // namespace cube
