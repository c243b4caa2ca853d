/*
 * Runs the classic engine's piece check on a 3x3x3 without searching for a solution; any standard
 * exception from the model or the engine counts as a refusal.
 */
#include "cube/pipelines/engine_check.h"

#include <exception>

#include "cube/pipelines/rubiks_cube_333.h"
#include "engines/classic/classic.h"

namespace cube {

bool engine_accepts(int size, const std::string& input) {
    if (size != 3) return true;
    try {
        RubiksCube333 model(input, "URFDLB");
        model.orient_centres();
        const Classic::FaceCube facelets(model.get_facelet_string(false));
        return facelets.toCubieCube().verify() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace cube
