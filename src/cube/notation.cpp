/*
 * Converts move text to Move values and back, inverts moves and maps them to the layers they turn.
 * parse_moves cuts the text at blanks and hands each piece to parse_move, which folds different
 * spellings into one Move so that format_move can write a single canonical text. The cube's size
 * enters only in layer_span, so a move that parses can still be refused there.
 */
#include "cube/notation.h"

#include <cctype>

namespace cube {
namespace {

// Opposite faces stand three apart, which opposite_face relies on: L at 4 gives (4 + 3) % 6 = 1,
// which is R.
constexpr std::string_view kFaces = "URFDLB";
constexpr std::string_view kWideFaces = "urfdlb";
constexpr std::string_view kSlices = "MES";
constexpr std::string_view kRotations = "xyz";
constexpr int kMaxDepth = 99;

bool one_of(std::string_view set, char c) {
    return c != '\0' && set.find(c) != std::string_view::npos;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

char opposite_face(char face) {
    const std::size_t i = one_of(kFaces, face) ? kFaces.find(face) : std::string_view::npos;
    return i == std::string_view::npos ? face : kFaces[(i + 3) % kFaces.size()];
}

Move parse_move(std::string_view text) {
    auto fail = [text](const std::string& why) -> Move {
        throw InvalidMove("move \"" + std::string(text) + "\" " + why);
    };
    std::size_t i = 0;
    int depth = 0;
    bool has_depth = false;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        depth = depth * 10 + (text[i] - '0');
        has_depth = true;
        // Checked after every digit, so a long run of digits is refused before `depth` can
        // overflow.
        if (depth > kMaxDepth) return fail("reaches deeper than " + std::to_string(kMaxDepth));
    }
    if (has_depth && depth < 1) return fail("turns no layer");
    if (i == text.size() || !(one_of(kFaces, text[i]) || one_of(kWideFaces, text[i]) ||
                              one_of(kSlices, text[i]) || one_of(kRotations, text[i])))
        return fail("names no layer (expected U R F D L B, u r f d l b, M E S or x y z)");

    Move m;
    const char c = text[i++];
    if (one_of(kWideFaces, c)) {
        m.layer = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        m.wide = true;
    } else {
        m.layer = c;
        // A w is taken only after a capital face letter; "rw" and "Mw" leave it unread and fail
        // the check for trailing text.
        if (one_of(kFaces, c) && i < text.size() && text[i] == 'w') {
            m.wide = true;
            ++i;
        }
    }
    if (!one_of(kFaces, m.layer) && has_depth) return fail("takes no depth (only U R F D L B do)");
    m.depth = has_depth ? depth : m.wide ? 2 : 1;
    // "1Rw" turns the same layer as "R", so both become equal Moves with one canonical text.
    if (m.depth == 1) m.wide = false;

    int count = 1;
    // At most one digit is read: in "R12" the 2 stays behind and the move is refused.
    if (i < text.size() && is_digit(text[i])) {
        count = text[i++] - '0';
        if (count < 1 || count > 3)
            return fail("repeats its quarter turn 1 to 3 times, not " + std::to_string(count));
    }
    bool prime = false;
    if (i < text.size() && (text[i] == '\'' || text[i] == '`')) {
        prime = true;
        ++i;
    }
    if (i != text.size()) return fail("has \"" + std::string(text.substr(i)) + "\" after the move");
    // The result stays within 1 to 3: "R2'" gives 2 and "R3'" gives 1.
    m.quarters = prime ? 4 - count : count;
    return m;
}

std::vector<Move> parse_moves(std::string_view text) {
    std::vector<Move> moves;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        moves.push_back(parse_move(text.substr(i, end - i)));
        i = end;
    }
    return moves;
}

std::string format_move(const Move& move) {
    std::string out;
    // The depth is left out where parse_move would fill it in: 1 for a plain face, 2 for a wide
    // one.
    if (move.depth > 2 || (move.depth == 2 && !move.wide)) out += std::to_string(move.depth);
    out += move.layer;
    if (move.wide) out += 'w';
    if (move.quarters == 2) out += '2';
    if (move.quarters == 3) out += '\'';
    return out;
}

std::string format_moves(const std::vector<Move>& moves) {
    std::string out;
    for (const Move& m : moves) {
        if (!out.empty()) out += ' ';
        out += format_move(m);
    }
    return out;
}

Move inverse(const Move& move) {
    Move out = move;
    // Swaps 1 and 3 and keeps 2; this holds only while `quarters` is within 1 to 3.
    out.quarters = 4 - move.quarters;
    return out;
}

std::vector<Move> inverse(const std::vector<Move>& moves) {
    std::vector<Move> out;
    out.reserve(moves.size());
    // The last turn must be undone first: R U becomes U' R'.
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) out.push_back(inverse(*it));
    return out;
}

LayerSpan layer_span(const Move& move, int size) {
    const int q = move.quarters;
    switch (move.layer) {
        case 'x':
            return {'R', 1, size, q};
        case 'y':
            return {'U', 1, size, q};
        case 'z':
            return {'F', 1, size, q};
        case 'M':
        case 'E':
        case 'S': {
            if (size % 2 == 0)
                throw InvalidMove("move \"" + format_move(move) +
                                  "\" turns a middle layer, which a cube of even order lacks");
            // Layers count from 1, so order 3 gives 2 and order 5 gives 3.
            const int middle = (size + 1) / 2;
            const char face = move.layer == 'M' ? 'L' : move.layer == 'E' ? 'D' : 'F';
            return {face, middle, middle, q};
        }
        default:
            if (move.depth > size)
                throw InvalidMove("move \"" + format_move(move) + "\" reaches layer " +
                                  std::to_string(move.depth) + ", but the cube has " +
                                  std::to_string(size));
            // "3Rw" covers layers 1 to 3, "3R" layer 3 alone.
            return {move.layer, move.wide ? 1 : move.depth, move.depth, q};
    }
}

}  // namespace cube
