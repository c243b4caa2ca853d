#pragma once
// The sticker level of a 3x3x3: the colour of each of the 54 facelets.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engines/classic/types.h"

namespace Classic {

class CubieCube;

// The colour a letter names ("U", "R", "F", "D", "L", "B"), or nullopt for any other byte.
std::optional<CubeColor> colorFromLetter(char letter);
char letterOf(CubeColor color);

inline constexpr const char* SOLVED_FACELETS =
    "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";

class FaceCube {
  public:
    // Stickers of each corner position, U/D sticker first, then clockwise.
    static const std::array<std::array<Facelet, 3>, N_CORNER> cornerFacelet;
    static const std::array<std::array<Facelet, 2>, N_EDGE> edgeFacelet;
    // Colours of each corner and edge piece, in the sticker order above.
    static const std::array<std::array<CubeColor, 3>, N_CORNER> cornerColor;
    static const std::array<std::array<CubeColor, 2>, N_EDGE> edgeColor;

    std::array<CubeColor, N_FACELET> f{};

    // The solved cube.
    FaceCube();
    // Throws std::invalid_argument unless `cubeString` holds exactly 54 colour letters.
    explicit FaceCube(std::string_view cubeString);

    std::string to_fc_String() const;
    // Pieces read from the stickers; a position no piece matches keeps URF / UR, unturned.
    CubieCube toCubieCube() const;
};

}  // namespace Classic
