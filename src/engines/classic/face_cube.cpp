/*
 * Translates between a 54-letter string, an array of sticker colours and the piece-level
 * CubieCube. Two tables say which stickers belong to a position, two say which colours belong to a
 * piece, and toCubieCube matches one pair against the other. It casts the matching row number to
 * Corner or Edge, so the rows must stay in the order of those enumerations.
 */
#include "engines/classic/face_cube.h"

#include <stdexcept>

#include "engines/classic/cubie_cube.h"

namespace Classic {
namespace {
using C = CubeColor;
}  // namespace

const std::array<std::array<Facelet, 3>, N_CORNER> FaceCube::cornerFacelet = {{
    {U9, R1, F3},
    {U7, F1, L3},
    {U1, L1, B3},
    {U3, B1, R3},
    {D3, F9, R7},
    {D1, L9, F7},
    {D7, B9, L7},
    {D9, R9, B7},
}};

// The first sticker lies on U or D in the first eight rows and on F or B in the four middle-layer
// rows. An edge counts as unflipped when its colours read in this order.
const std::array<std::array<Facelet, 2>, N_EDGE> FaceCube::edgeFacelet = {{
    {U6, R2},
    {U8, F2},
    {U4, L2},
    {U2, B2},
    {D6, R8},
    {D2, F8},
    {D4, L8},
    {D8, B8},
    {F6, R4},
    {F4, L6},
    {B6, L4},
    {B4, R6},
}};

const std::array<std::array<CubeColor, 3>, N_CORNER> FaceCube::cornerColor = {{
    {C::U, C::R, C::F},
    {C::U, C::F, C::L},
    {C::U, C::L, C::B},
    {C::U, C::B, C::R},
    {C::D, C::F, C::R},
    {C::D, C::L, C::F},
    {C::D, C::B, C::L},
    {C::D, C::R, C::B},
}};

const std::array<std::array<CubeColor, 2>, N_EDGE> FaceCube::edgeColor = {{
    {C::U, C::R},
    {C::U, C::F},
    {C::U, C::L},
    {C::U, C::B},
    {C::D, C::R},
    {C::D, C::F},
    {C::D, C::L},
    {C::D, C::B},
    {C::F, C::R},
    {C::F, C::L},
    {C::B, C::L},
    {C::B, C::R},
}};

std::optional<CubeColor> colorFromLetter(char letter) {
    switch (letter) {
        case 'U':
            return C::U;
        case 'R':
            return C::R;
        case 'F':
            return C::F;
        case 'D':
            return C::D;
        case 'L':
            return C::L;
        case 'B':
            return C::B;
        default:
            return std::nullopt;
    }
}

char letterOf(CubeColor color) {
    // Relies on the CubeColor values running 0..5 in the order U, R, F, D, L, B.
    return "URFDLB"[static_cast<int>(color)];
}

FaceCube::FaceCube() : FaceCube(SOLVED_FACELETS) {}

FaceCube::FaceCube(std::string_view cubeString) {
    // The length is checked first because the loop reads 54 letters unconditionally.
    if (cubeString.size() != N_FACELET)
        throw std::invalid_argument("a facelet string has 54 letters, got " +
                                    std::to_string(cubeString.size()));
    // Only the letters are checked here; any mix of colours is accepted.
    for (int i = 0; i < N_FACELET; ++i) {
        const auto color = colorFromLetter(cubeString[i]);
        if (!color)
            throw std::invalid_argument("facelet " + std::to_string(i) + " is not a colour letter");
        f[i] = *color;
    }
}

std::string FaceCube::to_fc_String() const {
    std::string s(N_FACELET, ' ');
    for (int i = 0; i < N_FACELET; ++i) s[i] = letterOf(f[i]);
    return s;
}

CubieCube FaceCube::toCubieCube() const {
    CubieCube ccRet;
    // A new CubieCube is solved, so without these fills an unmatched position i would keep piece
    // i.
    ccRet.cp.fill(URF);
    ccRet.co.fill(0);
    ccRet.ep.fill(UR);
    ccRet.eo.fill(0);
    for (int i = 0; i < N_CORNER; ++i) {
        int ori = 0;
        // ori becomes the place of the U or D colour, or 3 when the corner shows neither; the
        // remainders by 3 below then act as for 0.
        while (ori < 3 && f[cornerFacelet[i][ori]] != C::U && f[cornerFacelet[i][ori]] != C::D)
            ++ori;
        const CubeColor col1 = f[cornerFacelet[i][(ori + 1) % 3]];
        const CubeColor col2 = f[cornerFacelet[i][(ori + 2) % 3]];
        for (int j = 0; j < N_CORNER; ++j) {
            // The two side colours in clockwise order identify a corner by themselves: R, F is URF
            // while F, R is DFR. With F, U, R on the stickers of position URF, ori is 1, the side
            // colours read R, F, and the result is URF with twist 1.
            if (col1 == cornerColor[j][1] && col2 == cornerColor[j][2]) {
                ccRet.cp[i] = static_cast<Corner>(j);
                ccRet.co[i] = static_cast<uint8_t>(ori % 3);
                break;
            }
        }
    }
    for (int i = 0; i < N_EDGE; ++i) {
        const CubeColor a = f[edgeFacelet[i][0]];
        const CubeColor b = f[edgeFacelet[i][1]];
        for (int j = 0; j < N_EDGE; ++j) {
            if (a == edgeColor[j][0] && b == edgeColor[j][1]) {
                ccRet.ep[i] = static_cast<Edge>(j);
                ccRet.eo[i] = 0;
                break;
            }
            // The same two colours in reverse order mean the piece is flipped: R on U6 and U on R2
            // give UR with eo 1.
            if (a == edgeColor[j][1] && b == edgeColor[j][0]) {
                ccRet.ep[i] = static_cast<Edge>(j);
                ccRet.eo[i] = 1;
                break;
            }
        }
    }
    return ccRet;
}

}  // namespace Classic
