// The solved cube, cubes after moves and random scrambles.
#include <array>

#include "cube/notation.h"
#include "cube/rubiks_cube.h"

namespace cube {

std::string solved_state(int size) {
    std::string s;
    for (char face : std::string_view("URFDLB"))
        s += std::string(static_cast<std::size_t>(size * size), face);
    return s;
}

std::string state_after(int size, const std::vector<Move>& moves) {
    RubiksCube c(solved_state(size), "URFDLB");
    for (const Move& m : moves) c.rotate(m);
    return c.get_facelet_string(true);
}

std::vector<Move> random_scramble(int size, int count, std::mt19937& rng) {
    static constexpr std::array<char, 6> kLayers = {'U', 'D', 'F', 'B', 'L', 'R'};
    // The six outer layers, then on a 4x4x4 the six wide ones.
    const int layers = size == 4 ? 12 : 6;
    std::vector<Move> out;
    int last = -1;
    for (int i = 0; i < count; ++i) {
        int layer = static_cast<int>(rng() % static_cast<unsigned>(layers - 1));
        if (last >= 0 && layer >= last) ++layer;  // never the same layer twice in a row
        last = layer;
        Move m;
        m.layer = kLayers[static_cast<std::size_t>(layer % 6)];
        if (layer >= 6) {
            m.depth = 2;
            m.wide = true;
        }
        static constexpr int kQuarters[] = {1, 3, 2};
        m.quarters = kQuarters[rng() % 3];
        out.push_back(m);
    }
    return out;
}

std::string random_state(int size, std::mt19937& rng) {
    return state_after(size, random_scramble(size, size == 4 ? 100 : 60, rng));
}

}  // namespace cube
