#pragma once
// The 24 wing edges of a 4x4x4: ep[i] is the wing at wing position i. Positions i and
// i + 12 are the two wings of one edge.
#include <array>
#include <cstdint>

namespace ThreePhase {

class EdgeCube {
  public:
    std::array<int8_t, 24> ep;

    EdgeCube();  // solved
    void copy(const EdgeCube& c) { ep = c.ep; }
    void move(int m);
    int getParity() const;
    // Positions 0..11 hold one wing of each edge, an even number of them from 12..23.
    bool checkEdge() const;
    // Writes the 24 edge facelets of the 3x3x3 the paired wings form.
    void fill333Facelet(char* facelet) const;
    // True when ep is a permutation of 0..23.
    bool isPermutation() const;
};

}  // namespace ThreePhase
