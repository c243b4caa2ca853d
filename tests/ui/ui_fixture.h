#pragma once
// The app with its screens, headless, and a cube view of a given size coloured from a
// scrambled model.
#include <string>
#include <vector>

#include "../e2e/e2e_fixture.h"
#include "app/launcher/i_cube_view.h"
#include "cube/types.h"

namespace uitest {

// The six faces of a model in the app's face order, each in the model's sticker order.
inline std::vector<cube::Cubface> FacesOf(const cube::RubiksCube& model) {
    const int nn = model.size * model.size;
    const int side[] = {0, 3, 5, 4, 1, 2};  // Up Right Down Back Left Front -> U L F R B D
    std::vector<cube::Cubface> faces;
    for (int f = 0; f < 6; ++f) {
        cube::Cubface face;
        face.faceName = static_cast<cube::EFaceName>(f);
        face.succeed = true;
        for (int i = 0; i < nn; ++i)
            face.cubies.emplace_back(
                0, 0, 0, 0, std::string(1, model.state[static_cast<size_t>(1 + side[f] * nn + i)]),
                0, 0, false);
        faces.push_back(face);
    }
    return faces;
}

// Turns `model` by the inverses of `moves`, last move first, so that `moves` then solve it.
inline void TurnBack(cube::RubiksCube& model, const std::vector<std::string>& moves) {
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
        model.rotate(cube::inverse(cube::parse_move(*it)));
}

}  // namespace uitest
