#include "app/solve/cube_check.h"

#include <exception>

#include "cube/rubiks_cube.h"
#include "engines/classic/cubie_cube.h"
#include "engines/classic/face_cube.h"

namespace app {
namespace {

// The 3x3x3 engine's own verdict on the pieces, after turning the centres home as its
// pipeline does.
bool EngineAccepts(const std::string& input) {
    try {
        cube::RubiksCube model(input, "URFDLB");
        model.rotate_U_to_U();
        model.rotate_F_to_F();
        const Classic::FaceCube facelets(model.get_facelet_string(false));
        return facelets.toCubieCube().verify() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

vision::resolve::CubeCheck SolvableCubeCheck(int size) {
    auto pieces = vision::resolve::piece_check(size);
    if (size != 3) return pieces;
    return [pieces](const std::string& input) { return pieces(input) && EngineAccepts(input); };
}

}  // namespace app
