#pragma once
// The eight corners of a 4x4x4 (those of a 3x3x3): cp the piece and co the twist at each
// position URF, UFL, ULB, UBR, DFR, DLF, DBL, DRB.
#include <array>
#include <cstdint>

namespace ThreePhase {

class CornerCube {
  public:
    std::array<int8_t, 8> cp;
    std::array<int8_t, 8> co;

    CornerCube();  // solved
    CornerCube(int cperm, int twist);
    void copy(const CornerCube& c) {
        cp = c.cp;
        co = c.co;
    }
    void setCPerm(int idx);
    void setTwist(int idx);
    // m = 0..17; other values do nothing.
    void move(int m);
    int getParity() const;
    void fill333Facelet(char* facelet) const;
    bool isPermutation() const;

    // prod = a followed by b.
    static void CornMult(const CornerCube& a, const CornerCube& b, CornerCube& prod);

    // The corner stickers of each position on the 3x3x3 facelets, U/D sticker first.
    static const std::array<std::array<int, 3>, 8> cornerFacelet;
};

}  // namespace ThreePhase
