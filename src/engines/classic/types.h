#pragma once
// Enumerations and sizes of the 3x3x3 engine: colours, sticker positions, pieces and the
// coordinate ranges of the move and pruning tables.
#include <cstdint>

namespace Classic {

// A colour, named after the face whose centre carries it.
enum class CubeColor : int8_t { U = 0, R = 1, F = 2, D = 3, L = 4, B = 5 };
inline constexpr int N_COLOR = 6;

// The 54 stickers: nine per face in the face order U, R, F, D, L, B, row by row.
// clang-format off
enum Facelet : int {
    U1, U2, U3, U4, U5, U6, U7, U8, U9,
    R1, R2, R3, R4, R5, R6, R7, R8, R9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9,
    D1, D2, D3, D4, D5, D6, D7, D8, D9,
    L1, L2, L3, L4, L5, L6, L7, L8, L9,
    B1, B2, B3, B4, B5, B6, B7, B8, B9,
};
// clang-format on
inline constexpr int N_FACELET = 54;

// Corner positions and pieces.
enum Corner : int8_t { URF, UFL, ULB, UBR, DFR, DLF, DBL, DRB };
inline constexpr int N_CORNER = 8;

// Edge positions and pieces.
enum Edge : int8_t { UR, UF, UL, UB, DR, DF, DL, DB, FR, FL, BL, BR };
inline constexpr int N_EDGE = 12;

// Move m = 3 * axis + (quarter turns - 1), axis 0..5 = U R F D L B.
inline constexpr int N_MOVE = 18;

inline constexpr int16_t N_TWIST = 2187;
inline constexpr int16_t N_FLIP = 2048;
inline constexpr int16_t N_SLICE1 = 495;
inline constexpr int16_t N_SLICE2 = 24;
inline constexpr int16_t N_PARITY = 2;
inline constexpr int16_t N_URFtoDLF = 20160;
inline constexpr int16_t N_FRtoBR = 11880;
inline constexpr int16_t N_URtoUL = 1320;
inline constexpr int16_t N_UBtoDF = 1320;
inline constexpr int16_t N_URtoDF = 20160;
inline constexpr int32_t N_URFtoDLB = 40320;
inline constexpr int32_t N_URtoBR = 479001600;
// Rows and columns of the merge table: URtoUL and UBtoDF values with all three edges in the
// U and D layers.
inline constexpr int N_MERGE = 336;

// True for the ten moves that keep a cube in the phase-2 group: U, D of any power and the half
// turns of R, F, L, B.
constexpr bool isPhase2Move(int m) {
    const int axis = m / 3;
    return axis == 0 || axis == 3 || m % 3 == 1;
}

}  // namespace Classic
