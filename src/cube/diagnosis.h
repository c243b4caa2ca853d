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
};

// One sticker whose change to `colour` makes the reading a real cube.
struct StickerFix {
    int sticker = -1;
    char colour = 0;
};

struct Diagnosis {
    int size = 0;
    bool valid = false;         // a cube a real cube can show (it may still be solved)
    std::vector<Fault> faults;  // most basic first; empty exactly when valid
    std::optional<StickerFix> fix;
    // Every sticker named by a fault, ascending, once each.
    std::vector<int> stickers() const;
};

// The faults of a solve input of order `size` (2, 3 or 4) in any orientation. Never throws.
Diagnosis find_faults(const std::string& solve_input, int size);

// find_faults, plus the single sticker change that makes the cube real when exactly one does.
Diagnosis diagnose(const std::string& solve_input, int size);

}  // namespace cube
