#pragma once
// Numbering of the 4x4x4: the 96 stickers, the 36 moves, the move sets of phases 2 and 3 and
// the rules about which move may follow which.
#include <array>
#include <cstdint>

namespace ThreePhase::Moves {

// Sticker numbers: 16 * face + position, faces U R F D L B, positions row by row (hex digit).
enum Sticker : uint8_t {
    u0,
    u1,
    u2,
    u3,
    u4,
    u5,
    u6,
    u7,
    u8,
    u9,
    ua,
    ub,
    uc,
    ud,
    ue,
    uf,
    r0,
    r1,
    r2,
    r3,
    r4,
    r5,
    r6,
    r7,
    r8,
    r9,
    ra,
    rb,
    rc,
    rd,
    re,
    rf,
    f0,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    fa,
    fb,
    fc,
    fd,
    fe,
    ff,
    d0,
    d1,
    d2,
    d3,
    d4,
    d5,
    d6,
    d7,
    d8,
    d9,
    da,
    db,
    dc,
    dd,
    de,
    df,
    l0,
    l1,
    l2,
    l3,
    l4,
    l5,
    l6,
    l7,
    l8,
    l9,
    la,
    lb,
    lc,
    ld,
    le,
    lf,
    b0,
    b1,
    b2,
    b3,
    b4,
    b5,
    b6,
    b7,
    b8,
    b9,
    ba,
    bb,
    bc,
    bd,
    be,
    bf,
};

// The 54 facelets of a 3x3x3, faces U R F D L B, nine each row by row.
enum Facelet : uint8_t {
    U1,
    U2,
    U3,
    U4,
    U5,
    U6,
    U7,
    U8,
    U9,
    R1,
    R2,
    R3,
    R4,
    R5,
    R6,
    R7,
    R8,
    R9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    D1,
    D2,
    D3,
    D4,
    D5,
    D6,
    D7,
    D8,
    D9,
    L1,
    L2,
    L3,
    L4,
    L5,
    L6,
    L7,
    L8,
    L9,
    B1,
    B2,
    B3,
    B4,
    B5,
    B6,
    B7,
    B8,
    B9,
};

// Move m = 3 * group + power; groups U R F D L B, then the wide turns Uw .. Bw.
enum Move : int {
    Ux1,
    Ux2,
    Ux3,
    Rx1,
    Rx2,
    Rx3,
    Fx1,
    Fx2,
    Fx3,
    Dx1,
    Dx2,
    Dx3,
    Lx1,
    Lx2,
    Lx3,
    Bx1,
    Bx2,
    Bx3,
    ux1,
    ux2,
    ux3,
    rx1,
    rx2,
    rx3,
    fx1,
    fx2,
    fx3,
    dx1,
    dx2,
    dx3,
    lx1,
    lx2,
    lx3,
    bx1,
    bx2,
    bx3,
    eom,  // no move
};

// Faces.
enum Face : int { U = 0, R, F, D, L, B };

// Colour letters: colour c is the letter of face c.
inline constexpr char cube333Color[] = "URFDLB";

constexpr int N_MOVES = 36;
constexpr int N_MOVES2 = 28;
constexpr int N_MOVES3 = 20;

// The 36 move names, three characters each ("U  ", "Uw2", ...).
extern const std::array<const char*, N_MOVES> move2str;

// Phase-2 and phase-3 move sets, each closed by eom.
extern const std::array<int, N_MOVES2 + 1> move2std;
extern const std::array<int, N_MOVES3 + 1> move3std;

// ckmv[i][j]: move j may not follow move i (same group, or same axis in decreasing order).
// Row eom (no previous move) allows everything.
extern const std::array<std::array<bool, N_MOVES>, N_MOVES + 1> ckmv;
extern const std::array<std::array<bool, N_MOVES2>, N_MOVES2 + 1> ckmv2;
extern const std::array<std::array<bool, N_MOVES3>, N_MOVES3 + 1> ckmv3;

// The last index of the group of move i in its set; a search that meets a forbidden move
// continues after it.
extern const std::array<int, N_MOVES2> skipAxis2;
extern const std::array<int, N_MOVES3> skipAxis3;

}  // namespace ThreePhase::Moves
