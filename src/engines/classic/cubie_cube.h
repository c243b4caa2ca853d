#pragma once
// The piece level of a 3x3x3: which corner and edge sits in each position, and how it is
// turned; face turns as products of cubes, and the integer coordinates the tables work on.
//
// Coordinates are meaningful for cubes that pass verify(). On any other cube the getters
// still terminate and stay inside their arrays, but their values mean nothing.
#include <array>
#include <cstdint>

#include "engines/classic/types.h"

namespace Classic {

class FaceCube;

class CubieCube {
  public:
    std::array<Corner, N_CORNER> cp{URF, UFL, ULB, UBR, DFR, DLF, DBL, DRB};
    std::array<uint8_t, N_CORNER> co{};
    std::array<Edge, N_EDGE> ep{UR, UF, UL, UB, DR, DF, DL, DB, FR, FL, BL, BR};
    std::array<uint8_t, N_EDGE> eo{};

    // The solved cube.
    CubieCube() = default;
    CubieCube(const std::array<Corner, N_CORNER>& cp, const std::array<uint8_t, N_CORNER>& co,
              const std::array<Edge, N_EDGE>& ep, const std::array<uint8_t, N_EDGE>& eo);

    // The six clockwise quarter turns U, R, F, D, L, B, indexed by move axis.
    static const std::array<CubieCube, 6>& moveCube();

    bool operator==(const CubieCube&) const = default;

    FaceCube toFaceCube() const;

    // This cube followed by b.
    void cornerMultiply(const CubieCube& b);
    void edgeMultiply(const CubieCube& b);
    // Corners only.
    void multiply(const CubieCube& b) { cornerMultiply(b); }
    // Face turn m = 3 * axis + (quarter turns - 1), m in 0..17.
    void move(int m);

    int16_t getTwist() const;
    void setTwist(int16_t twist);
    int16_t getFlip() const;
    void setFlip(int16_t flip);
    int16_t cornerParity() const;
    int16_t edgeParity() const;

    int16_t getFRtoBR() const;
    void setFRtoBR(int16_t idx);
    int16_t getURFtoDLF() const;
    void setURFtoDLF(int16_t idx);
    int32_t getURtoDF() const;
    void setURtoDF(int32_t idx);
    int16_t getURtoUL() const;
    void setURtoUL(int16_t idx);
    int16_t getUBtoDF() const;
    void setUBtoDF(int16_t idx);
    // URtoDF of the edges placed by a URtoUL and a UBtoDF value, or -1 when they collide.
    static int32_t getURtoDF(int16_t idx1, int16_t idx2);

    int32_t getURFtoDLB() const;
    void setURFtoDLB(int32_t idx);
    int32_t getURtoBR() const;
    void setURtoBR(int32_t idx);

    // 0 when the cube can exist; -2 edge missing or repeated, -3 flipped edge, -4 corner
    // missing or repeated, -5 twisted corner, -6 parity (two pieces exchanged).
    int verify() const;

    // Binomial coefficient, 0 when n < k.
    static int32_t Cnk(int n, int k);
};

// Entries l..r move one place down; the entry at l goes to r.
template <class T, std::size_t N>
void rotateLeft(std::array<T, N>& arr, int l, int r) {
    const T first = arr[l];
    for (int i = l; i < r; ++i) arr[i] = arr[i + 1];
    arr[r] = first;
}

// Entries l..r move one place up; the entry at r goes to l.
template <class T, std::size_t N>
void rotateRight(std::array<T, N>& arr, int l, int r) {
    const T last = arr[r];
    for (int i = r; i > l; --i) arr[i] = arr[i - 1];
    arr[l] = last;
}

}  // namespace Classic
