#pragma once
// The cubie cube of the symmetry-reduced two-phase engine: packed corner and edge entries,
// products, conjugation by the 16 symmetries, every coordinate and the symmetry tables.
#include <array>
#include <cstdint>

namespace TwoPhase {

class CubieCube {
  public:
    // Bits 0..2 the corner piece, bits 3..4 its twist (3..5 marks a mirrored corner).
    std::array<int8_t, 8> ca{0, 1, 2, 3, 4, 5, 6, 7};
    // Bit 0 the flip, bits 1..4 the edge piece.
    std::array<int8_t, 12> ea{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22};

    CubieCube() = default;
    CubieCube(int cperm, int twist, int eperm, int flip);
    bool operator==(const CubieCube&) const = default;

    // prod = a followed by b. prod may be a or b.
    static void CornMult(const CubieCube& a, const CubieCube& b, CubieCube& prod);
    static void CornMultFull(const CubieCube& a, const CubieCube& b, CubieCube& prod);
    static void EdgeMult(const CubieCube& a, const CubieCube& b, CubieCube& prod);
    // b = S^-1 * a * S with S = CubeSym[idx]; b must not be a.
    static void CornConjugate(const CubieCube& a, int idx, CubieCube& b);
    static void EdgeConjugate(const CubieCube& a, int idx, CubieCube& b);

    void invCubieCube();
    // Replaces the cube by urf2 * cube * urf1.
    void URFConjugate();

    int getTwist() const;
    void setTwist(int idx);
    int getFlip() const;
    void setFlip(int idx);
    int getUDSlice() const;
    void setUDSlice(int idx);
    int getCPerm() const;
    void setCPerm(int idx);
    int getEPerm() const;
    void setEPerm(int idx);
    int getMPerm() const;
    void setMPerm(int idx);
    int getCComb() const;
    void setCComb(int idx);

    // Sym-coordinates (class << 3 | sym for flip and twist, class << 4 | sym for permutations);
    // valid once the class tables exist.
    int getFlipSym() const;
    int getTwistSym() const;
    int getEPermSym() const;
    int getCPermSym() const;

    // Bit 16 * r + s (r the rotated or inverted version, capped at bit 48) is set when
    // conjugating version r by symmetry s gives back the cube.
    uint64_t selfSymmetry() const;

    // 0, or -2 (edges), -3 (flip), -4 (corners), -5 (twist), -6 (parity).
    int verify() const;

    // ---- symmetry tables, built once by initSym() ----
    static constexpr uint32_t SYM_E2C_MAGIC = 0x00DDDD00;
    static int ESym2CSym(int idx) { return idx ^ (SYM_E2C_MAGIC >> ((idx & 0xf) << 1) & 3); }
    // Sym-coordinate of the inverse of the permutation of class idx seen through symmetry sym.
    static int getPermSymInv(int idx, int sym, bool isCorner);

    static std::array<CubieCube, 16> CubeSym;
    static inline uint8_t SymMult[16][16];
    static inline uint8_t SymMultInv[16][16];
    static inline uint8_t SymMove[16][18];
    static inline uint8_t SymMoveUD[16][18];
    static inline uint8_t Sym8Move[8 * 18];
    // Sym8Move by symmetry: [s][m] = Sym8Move[m * 8 + s], and the same for the move m
    // conjugated by SymMove[3] (the search's conjugated cube).
    static inline uint8_t Sym8MoveRow[8][18];
    static inline uint8_t Sym8ConjMoveRow[8][18];
    static std::array<CubieCube, 18> moveCube;
    static inline uint64_t moveCubeSym[18];
    static inline int firstMoveSym[48];
    static CubieCube urf1;
    static CubieCube urf2;
    static const uint8_t urfMove[6][18];

    // Builds the move cubes and symmetry tables (once, thread-safe).
    static void initSym();

    // ---- symmetry classes, built by initFlipSym2Raw / initTwistSym2Raw / initPermSym2Raw ----
    static inline uint16_t FlipS2R[336];
    static inline uint16_t FlipR2S[2048];
    static inline uint16_t SymStateFlip[336];
    static inline uint16_t FlipS2RF[336 * 8];
    static inline uint16_t TwistS2R[324];
    static inline uint16_t TwistR2S[2187];
    static inline uint16_t SymStateTwist[324];
    static inline uint16_t EPermS2R[2768];
    static inline uint16_t EPermR2S[40320];
    static inline uint16_t SymStatePerm[2768];
    static inline uint8_t Perm2CombP[2768];
    static inline uint16_t PermInvEdgeSym[2768];
    static inline uint8_t MPermInv[24];

    static void initFlipSym2Raw();
    static void initTwistSym2Raw();
    static void initPermSym2Raw();
};

}  // namespace TwoPhase
