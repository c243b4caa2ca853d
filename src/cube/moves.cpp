// The sticker permutations of a turn.
#include "cube/rubiks_cube.h"

namespace cube {
namespace {

// One strip of N stickers on a side: a row or a column, optionally read backwards.
struct Strip {
    int side;  // side number in U, L, F, R, B, D
    bool row;
    int line;
};

// Sticker t of `from` lands at t of `to`, or at n - 1 - t when reversed. Mirroring is its own
// inverse, so swapping the two ends gives the counter-clockwise turn with the same flag.
struct StripMove {
    Strip from;
    Strip to;
    bool reversed;
};

// The four strip moves of layer j for a clockwise quarter turn of `side`.
std::array<StripMove, 4> strip_moves(char side, int n, int j) {
    // quarter_turn multiplies these numbers by squares_per_side, so they must follow the order in
    // which `state` stores the sides.
    enum { U, L, F, R, B, D };
    const int last = n - 1 - j;
    switch (side) {
        case 'U':
            return {{{{F, true, j}, {L, true, j}, false},
                     {{R, true, j}, {F, true, j}, false},
                     {{B, true, j}, {R, true, j}, false},
                     {{L, true, j}, {B, true, j}, false}}};
        case 'D':
            return {{{{F, true, last}, {R, true, last}, false},
                     {{R, true, last}, {B, true, last}, false},
                     {{B, true, last}, {L, true, last}, false},
                     {{L, true, last}, {F, true, last}, false}}};
        case 'L':
            return {{{{U, false, j}, {F, false, j}, false},
                     {{F, false, j}, {D, false, j}, false},
                     {{D, false, j}, {B, false, last}, true},
                     {{B, false, last}, {U, false, j}, true}}};
        // B's columns run the other way round from F's, so its column j lies in the layer of F's
        // column `last`, and strips to or from B are mirrored.
        case 'R':
            return {{{{F, false, last}, {U, false, last}, false},
                     {{D, false, last}, {F, false, last}, false},
                     {{B, false, j}, {D, false, last}, true},
                     {{U, false, last}, {B, false, j}, true}}};
        case 'F':
            return {{{{U, true, last}, {R, false, j}, false},
                     {{R, false, j}, {D, true, j}, true},
                     {{D, true, j}, {L, false, last}, false},
                     {{L, false, last}, {U, true, last}, true}}};
        default:  // 'B'
            return {{{{R, false, last}, {U, true, j}, false},
                     {{U, true, j}, {L, false, j}, true},
                     {{L, false, j}, {D, true, last}, false},
                     {{D, true, last}, {R, false, last}, true}}};
    }
}

}  // namespace

void RubiksCube::turn_face_grid(const RubiksSide& s, bool clockwise) {
    const int n = size;
    // The loop overwrites stickers it still has to read, hence the copy. For n = 3 clockwise, new
    // (0, 0) takes old index 6, the bottom left.
    const std::string old =
        state.substr(static_cast<size_t>(s.min_pos), static_cast<size_t>(n * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // clockwise: new (i, j) is old (n-1-j, i); counter-clockwise: old (j, n-1-i)
            const int src = clockwise ? (n - 1 - j) * n + i : j * n + (n - 1 - i);
            state[static_cast<size_t>(s.min_pos + i * n + j)] = old[static_cast<size_t>(src)];
        }
}

void RubiksCube::quarter_turn(char side_name, int layers, bool clockwise) {
    const int n = size;
    const int s = squares_per_side;
    turn_face_grid(side(side_name), clockwise);
    // Turning every layer moves the far face too, and seen from its own outside that turn runs the
    // other way.
    if (layers == n) turn_face_grid(side(opposite_face(side_name)), !clockwise);
    // The four strips form a cycle, so each destination is also another strip's source and must be
    // read from a copy.
    const std::string old = state;
    auto index = [&](const Strip& strip, int t) {
        const int r = strip.row ? strip.line : t;
        const int c = strip.row ? t : strip.line;
        // Stickers count from 1: on a 3x3x3, F's first sticker is 2 * 9 + 0 + 0 + 1 = 19.
        return static_cast<size_t>(strip.side * s + r * n + c + 1);
    };
    for (int j = 0; j < layers; ++j) {
        for (const StripMove& m : strip_moves(side_name, n, j)) {
            const Strip& src = clockwise ? m.from : m.to;
            const Strip& dst = clockwise ? m.to : m.from;
            for (int t = 0; t < n; ++t) {
                const int td = m.reversed ? n - 1 - t : t;
                state[index(dst, td)] = old[index(src, t)];
            }
        }
    }
}

void RubiksCube::turn_span(const LayerSpan& span) {
    const bool clockwise = span.quarters != 3;
    for (int q = span.quarters == 2 ? 2 : 1; q > 0; --q) {
        quarter_turn(span.face, span.last, clockwise);
        // quarter_turn moves only blocks that start at the face, so inner layers are left turned
        // by taking the outer ones back: 2R turns two layers, then the first one back.
        if (span.first > 1) quarter_turn(span.face, span.first - 1, !clockwise);
    }
}

void RubiksCube::rotate(const Move& move) {
    require_loaded();
    // A move this cube lacks throws here, before the solution or the stickers change.
    const LayerSpan span = layer_span(move, size);
    solution.push_back(format_move(move));
    turn_span(span);
}

void RubiksCube::rotate(const std::string& action) {
    if (action.empty()) return;
    if (action.rfind("COMMENT", 0) == 0) {
        solution.push_back(action);
        return;
    }
    require_loaded();
    const LayerSpan span = layer_span(parse_move(action), size);
    // The caller's text is kept as written, so "r" stays "r" where the Move overload records "Rw".
    solution.push_back(action);
    turn_span(span);
}

}  // namespace cube
