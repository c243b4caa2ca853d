#pragma once
// One 4x4x4 state plus the bookkeeping of the search. Moves are only recorded in the move
// buffer; each piece model catches up when it is asked for.
#include <array>
#include <cstdint>
#include <string>

#include "engines/threephase/center_cube.h"
#include "engines/threephase/corner_cube.h"
#include "engines/threephase/edge_cube.h"

namespace ThreePhase {

class FullCube {
  public:
    static constexpr int MAX_MOVES = 60;

    int value = 0;
    bool add1 = false;
    int length1 = 0;
    int length2 = 0;
    int length3 = 0;
    int sym = 0;

    FullCube() = default;  // solved, nothing recorded
    // From 96 colour numbers (index in "URFDLB", anything else matches no face) in sticker
    // order. Positions without a matching piece keep their solved piece.
    explicit FullCube(const std::array<int, 96>& f);

    void copy(const FullCube& c) { *this = c; }
    // Records move m (0..35). Throws NotFound when the buffer is full and InvalidCube for a
    // number outside the moves.
    void move(int m);
    int moveLength() const { return moveLength_; }
    int bufferedMove(int i) const { return moveBuffer_[i]; }

    EdgeCube& getEdge();
    CenterCube& getCenter();
    CornerCube& getCorner();
    bool checkEdge() { return getEdge().checkEdge(); }

    // The 54-letter facelet string of the reduced cube; throws NotFound("Unsolved Center")
    // unless the centres are solved.
    std::string to333Facelet();
    // The 96 letters of the current state, faces U R F D L B, the inverse of the reading.
    std::string to444Facelet();
    // The recorded moves written for the cube as entered (Uw, Rw, Fw wide turns only),
    // optionally followed by the whole-cube rotation that finishes it.
    std::string getMoveString(bool inverse, bool rotation);

    int CompareTo(const FullCube& other) const { return value - other.value; }

    static const std::array<int, 24> centerFacelet;
    static const std::array<std::array<int, 2>, 24> edgeFacelet;
    static const std::array<std::array<int, 3>, 8> cornerFacelet;
    static const std::array<int, 9> move2rot;

  private:
    EdgeCube edge_;
    CenterCube center_;
    CornerCube corner_;
    std::array<uint8_t, MAX_MOVES> moveBuffer_{};
    int moveLength_ = 0;
    int edgeAvail_ = 0;
    int centerAvail_ = 0;
    int cornerAvail_ = 0;
};

}  // namespace ThreePhase
