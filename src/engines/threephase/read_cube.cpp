/*
 * Turns 96 sticker letters into a FullCube and throws InvalidCube when a check fails. The order
 * matters: letters become numbers 0..5 first, which makes the centre colours valid indexes for the
 * count, and the piece checks follow.
 */
#include "engines/threephase/read_cube.h"

#include <string_view>

#include "engines/threephase/errors.h"
#include "engines/threephase/moves.h"

namespace ThreePhase {
namespace {
constexpr std::string_view colorLetters = Moves::cube333Color;
}  // namespace

FullCube readCube(const std::string& facelet) {
    if (facelet.size() != 96)
        throw InvalidCube("a 4x4x4 has 96 stickers, got " + std::to_string(facelet.size()));
    std::array<int, 96> f;
    for (int i = 0; i < 96; i++) {
        const auto pos = colorLetters.find(facelet[i]);
        if (pos == std::string_view::npos)
            throw InvalidCube("sticker " + std::to_string(i) + " is not one of URFDLB");
        f[i] = static_cast<int>(pos);
    }
    FullCube c(f);
    std::array<int, 6> centres{};
    for (int color : c.getCenter().ct) centres[color]++;
    for (int n : centres)
        if (n != 4) throw InvalidCube("each colour must cover four centre stickers");
    if (!c.getEdge().isPermutation())
        throw InvalidCube("the wings are not one of each: a wing is missing or twice");
    if (!c.getCorner().isPermutation())
        throw InvalidCube("the corners are not one of each: a corner is missing or twice");
    // The FullCube constructor keeps the solved piece where no colours match and does not tell U
    // from D on a corner, so a wrong sticker can pass the checks above. D, R, F at corner position
    // 0 is read as corner 0 but written back as U, R, F, and the comparison fails.
    if (c.to444Facelet() != facelet)
        throw InvalidCube("a wing or corner shows colours that belong to no piece");
    return c;
}

}  // namespace ThreePhase
