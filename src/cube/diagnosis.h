#pragma once
// What makes a sticker reading impossible, piece by piece, the way a cuber checks a cube:
// blank stickers, colour counts, centres, pieces no cube has or has twice, then the twist,
// flip and swap rules. Every fault names its stickers as indices into the solve input
// (faces U, R, F, D, L, B, each row by row), so they can be highlighted.
#include <optional>
#include <string>
#include <vector>

namespace cube {

enum class FaultKind {
    BadLength,        // not 6*N*N stickers of an order 2, 3 or 4
    Blank,            // stickers without a colour (any letter outside URFDLB)
    ColourCount,      // a colour on too many or too few stickers
    CentreCount,      // 4x4x4: a colour on too many or too few centre stickers
    CentresSame,      // 3x3x3: two or more centres of one colour
    CentresOpposite,  // 3x3x3: opposite centres whose colours are not opposite
    CentresMirrored,  // 3x3x3: six centre colours in mirror order
    NoSuchPiece,      // a corner or edge whose colours no real piece has
    DuplicatePiece,   // one piece twice
    WingFlipped,      // 4x4x4: a wing turned over, so its twin wing shows twice
    CornerTwisted,    // every piece real, but the corner twists do not add up
    EdgeFlipped,      // 3x3x3: every piece real, but one edge is turned over
    PiecesSwapped,    // 3x3x3: every piece real, but two pieces are exchanged (parity)
};

// A stable lower-case name of a kind ("colour_count"), for structured output.
const char* fault_kind_name(FaultKind kind);

struct Fault {
    FaultKind kind = FaultKind::BadLength;
    std::vector<int> stickers;  // solve input indices to highlight, ascending
    // ColourCount, CentreCount, CentresSame: the colour. NoSuchPiece, DuplicatePiece,
    // WingFlipped: the piece's colours as read, in its sticker order. CentresOpposite: the two
    // centre colours.
    std::string colours;
    int count = 0;     // ColourCount, CentreCount: stickers of the colour; Blank: stickers
    int expected = 0;  // ColourCount, CentreCount: stickers each colour belongs on
    // DuplicatePiece, WingFlipped: the colours of the piece of that kind then missing, when
    // exactly one is missing.
    std::string missing;
    // CornerTwisted, EdgeFlipped: any piece of the kind could be the one turned, and
    // PiecesSwapped: any two of a kind could be exchanged. The pieces marked, each as its
    // stickers (U or D sticker first, then clockwise) and its colours as read in that order.
    std::vector<std::vector<int>> pieces;
    std::vector<std::string> piece_colours;
    // The one piece marked is the one whose reading was least sure (see diagnose).
    bool least_sure = false;
};

// One sticker whose change to `colour` makes the reading a real cube.
struct StickerFix {
    int sticker = -1;
    char colour = 0;
};

// Two pieces exchanged back: every sticker of one takes the colour of its counterpart.
struct PieceSwap {
    std::vector<StickerFix> changes;
};

struct Diagnosis {
    int size = 0;
    bool valid = false;         // a cube a real cube can show (it may still be solved)
    std::vector<Fault> faults;  // most basic first; empty exactly when valid
    std::optional<StickerFix> fix;
    // Only two pieces are swapped, each in the other's place: exchanging them makes it real.
    std::optional<PieceSwap> swap;
    // Every sticker named by a fault, ascending, once each.
    std::vector<int> stickers() const;
};

// How sure the reading of each sticker was, by solve input index: higher is surer; a negative
// value (a sticker entered by hand) counts as sure. Empty: no sticker was read by a camera.
using ReadingCertainty = std::vector<float>;

// The faults of a solve input of order `size` (2, 3 or 4) in any orientation. With a
// certainty for every sticker, a twisted corner or flipped edge marks the piece of its kind
// read least surely; without, one turned at its own place. Never throws.
Diagnosis find_faults(const std::string& solve_input, int size,
                      const ReadingCertainty& certainty = {});

// find_faults, plus the single sticker change that makes the cube real when exactly one does,
// and the exchange of two swapped pieces when that is all that is wrong.
Diagnosis diagnose(const std::string& solve_input, int size,
                   const ReadingCertainty& certainty = {});

}  // namespace cube
