#pragma once
// Move notation: one parsed move (parse, format, invert), the layers it turns on a cube of a
// given size, the solved cube and random scrambles.
//
// A move is [depth] layer [w] [count] [' or `]:
//   U R F D L B   the face; "2R" the second layer alone, "Rw" the face and the layer under it,
//                 "3Rw" three layers deep
//   u r f d l b   the same as "Uw" ... ("3r" as "3Rw")
//   M E S         the middle layer of an odd cube, turning as L, D and F
//   x y z         the whole cube, turning as R, U and F
// The count (1 to 3) repeats the quarter turn; a prime turns the other way ("U2'" is "U2",
// "R3" is "R'").
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cube/exceptions.h"

namespace cube {

struct Move {
    char layer = 'U';   // U R F D L B, M E S or x y z
    int depth = 1;      // U R F D L B: how deep the turn reaches (1: the face itself)
    bool wide = false;  // every layer from the face to `depth` turns, not the deepest alone
    int quarters = 1;   // clockwise quarter turns, 1 to 3 (3: one counter-clockwise)

    bool operator==(const Move&) const = default;
};

// Throws InvalidMove naming what is wrong with the text.
Move parse_move(std::string_view text);
// Moves separated by blanks; an empty text is no moves.
std::vector<Move> parse_moves(std::string_view text);

// The canonical text: "R", "R'", "R2", "2R", "Rw", "3Rw", "M", "x'".
std::string format_move(const Move& move);
// The texts separated by single blanks.
std::string format_moves(const std::vector<Move>& moves);

Move inverse(const Move& move);
// The moves that undo `moves`: the inverses, last first.
std::vector<Move> inverse(const std::vector<Move>& moves);

// The layers a move turns on a cube of order `size`: depths first..last counted from `face`
// (U R F D L B), each turning `quarters` clockwise as seen from that face.
struct LayerSpan {
    char face;
    int first;
    int last;
    int quarters;
};
// Throws InvalidMove when the cube lacks the layers (too deep, or a middle layer of an even
// cube).
LayerSpan layer_span(const Move& move, int size);

// The face opposite `face` (U R F D L B); any other letter gives itself.
char opposite_face(char face);

// The solve input of a solved cube: faces U, R, F, D, L, B, size * size letters each.
std::string solved_state(int size);
// The solve input of a solved cube after `moves`; throws InvalidMove as layer_span does.
std::string state_after(int size, const std::vector<Move>& moves);

// `count` outer-layer turns (wide turns too on a 4x4x4), never the same layer twice in a row.
std::vector<Move> random_scramble(int size, int count, std::mt19937& rng);
// A solve input scrambled by random_scramble with enough turns to mix the cube well.
std::string random_state(int size, std::mt19937& rng);

}  // namespace cube
