// Whole-cube orientation before a solve, and the rewriting of a solution afterwards: removal
// of whole-cube rotations and merging of neighbouring moves.
#include <algorithm>

#include "base/log.h"
#include "cube/rubiks_cube.h"

namespace cube {
namespace {

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

bool ends_with(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Plain replace-all: non-overlapping, left to right, continuing after each replacement.
bool replace_all(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern would match without moving on, and the loop would not end.
    if (from.empty()) return false;
    std::string out;
    size_t pos = 0;
    bool changed = false;
    while (true) {
        const size_t hit = text.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(text, pos, hit - pos);
        out += to;
        // The match includes its closing blank, so a neighbour that needs the same blank is missed
        // in this call: replacing " R R " in " R R R R " leaves the second pair.
        // _compress_redundant_steps repeats its passes for this reason.
        pos = hit + from.size();
        changed = true;
    }
    if (!changed) return false;
    out.append(text, pos, std::string::npos);
    text = std::move(out);
    return true;
}

// " a b c " for the words a, b, c.
std::string spaced(std::initializer_list<std::string> words) {
    // The outer blanks make matches cover whole words, so R is not found inside Rw or 2R.
    std::string s = " ";
    for (const auto& w : words) s += w + " ";
    return s;
}

// Words between single blanks, empty words dropped.
std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The face-letter substitution of one whole-cube rotation, in the letter order U L F R B D;
// '-' leaves the step unchanged.
const char* rotation_table(const std::string& t) {
    // Read against ULFRBD: after a U rotation the side at L holds what began on F, so L becomes F,
    // F becomes R, R becomes B and B becomes L.
    if (t == "U" || t == "D'") return "-FRBL-";
    if (t == "U'" || t == "D") return "-BLFR-";
    if (t == "F" || t == "B'") return "LD-U-R";
    if (t == "F'" || t == "B") return "RU-D-L";
    if (t == "R" || t == "L'") return "F-D-UB";
    if (t == "R'" || t == "L") return "B-U-DF";
    return nullptr;
}

}  // namespace

// Turns the whole cube step by step, testing before each step whether the centre of side y shows
// x. The positions are fixed while `at` reads the current state, so a test sees the rotations made
// so far. A y other than U, L, F, R or B counts as D.
void RubiksCube::rotate_side_X_to_Y(const std::string& x, const std::string& y) {
    require_loaded();
    const char target = (y == "U" || y == "L" || y == "F" || y == "R" || y == "B") ? y[0] : 'D';
    const RubiksSide& side_y = side(target);
    const int p = center_index(side_y);
    const int pf = center_index(sideF);
    const int pd = center_index(sideD);
    auto at = [&](int i) { return std::string(1, state[static_cast<size_t>(i)]); };
    for (int attempt = 0; attempt < 31; ++attempt) {
        if (at(p) == x) return;
        if (at(pf) == x && y == "U") {
            rotate_x();
        } else if (at(pf) == x && y == "D") {
            rotate_x_reverse();
        } else if (at(pd) == x && y == "F") {
            rotate_x();
        } else if (at(pd) == x && y == "U") {
            rotate_x();
            rotate_x();
        } else {
            // Brings another side's centre to F, where the cases above can pick it up; U and D
            // keep their centres.
            rotate_y();
        }
    }
    // The attempt limit keeps the search from running forever; failure is logged, not thrown, and
    // the cube stays as turned.
    base::log_error("rotate " + x + " to " + y + ", " + side_y.to_string() + ", pos_to_check " +
                    std::to_string(p) + ", state at pos_to_check " + at(p));
}

// Restates a move made after whole-cube rotations as the move to make without them, one table per
// rotation, oldest first. Each rotation carries the cube size in front, which is cut off before
// the lookup: for size 3, "3U'" is looked up as U'.
std::string RubiksCube::apply_rotations(int sz, const std::string& step,
                                        const std::vector<std::string>& rotations) {
    if (starts_with(step, "COMMENT")) return step;
    const size_t digits = sz < 10 ? 1 : sz < 100 ? 2 : 3;
    std::string out = step;
    for (const std::string& r : rotations) {
        const std::string t = r.size() > digits ? r.substr(digits) : std::string();
        const char* table = rotation_table(t);
        if (!table) {
            base::log_error(t + " is an invalid rotation");
            continue;
        }
        static const std::string letters = "ULFRBD";
        for (size_t k = 0; k < letters.size(); ++k) {
            if (out.find(letters[k]) == std::string::npos) continue;
            if (table[k] != '-') std::replace(out.begin(), out.end(), letters[k], table[k]);
            // One substitution per rotation. Without this break, L after a U rotation would go on
            // through F, R and B and end as L again.
            break;
        }
    }
    return out;
}

// Expands rotations to turns of all layers, then drops them and restates the moves that follow.
// For size 3, x y R expands to 3R, 3U, R. 3U becomes 3F through 3R; R stays R through 3R and
// becomes U through 3F, so only U is left.
void RubiksCube::_compress_whole_cube_rotations() {
    const std::string n = std::to_string(size);
    std::vector<std::string> expanded;
    for (const std::string& move : solution) {
        const char* face = move.empty()     ? nullptr
                           : move[0] == 'x' ? "R"
                           : move[0] == 'y' ? "U"
                           : move[0] == 'z' ? "F"
                                            : nullptr;
        const std::string rest = face ? move.substr(1) : std::string();
        if (face && rest == "") {
            expanded.push_back(n + face);
        } else if (face && rest == "'") {
            expanded.push_back(n + face + "'");
        } else if (face && rest == "2") {
            // Two quarter turns, because rotation_table has no half turns.
            expanded.push_back(n + face);
            expanded.push_back(n + face);
        } else {
            expanded.push_back(move);
        }
    }
    std::vector<std::string> rotations;
    std::vector<std::string> result;
    for (const std::string& e : expanded) {
        // A rotation is itself rewritten before it is stored, so the stored ones all refer to the
        // starting orientation; this is what lets apply_rotations go oldest first.
        std::string rewritten = apply_rotations(size, e, rotations);
        if (starts_with(e, n))
            rotations.push_back(std::move(rewritten));
        else
            result.push_back(std::move(rewritten));
    }
    solution = std::move(result);
}

// Treats the solution as one blank-separated text and repeats its passes until one changes
// nothing. Each replacement leaves fewer moves, so the loop ends.
void RubiksCube::_compress_redundant_steps() {
    const std::vector<std::string> patterns = solution;
    const std::string n = std::to_string(size);
    std::string text = " ";
    for (const auto& m : solution) text += m + " ";
    static const std::string faces = "ULFRBD";
    while (true) {
        const std::string before = text;
        for (const std::string& m : patterns) {
            if (starts_with(m, "COMMENT")) continue;
            if (ends_with(m, "2'")) {
                base::log_error("compress_solution does not support move " + m);
                // solution is assigned only after the loop, so leaving here keeps it unchanged.
                return;
            }
            const std::string inv = ends_with(m, "'") ? m.substr(0, m.size() - 1) : m + "'";
            if (ends_with(m, "2")) {
                replace_all(text, spaced({m, m}), " ");
            } else {
                // Longest runs go first: four cancel, three become the inverse, two a half turn.
                // Taking pairs first would turn R R R into R2 R instead of R'.
                replace_all(text, spaced({m, m, m, m}), " ");
                replace_all(text, spaced({m, m, m}), spaced({inv}));
                // Pairs of whole-cube rotations stay as they are, since a half turn of that form
                // has no rotation_table entry.
                if (!starts_with(m, n)) {
                    const std::string b = ends_with(m, "'") ? m.substr(0, m.size() - 1) : m;
                    replace_all(text, spaced({m, m}), spaced({b + "2"}));
                }
            }
            replace_all(text, spaced({m, inv}), " ");
            replace_all(text, spaced({inv, m}), " ");
            // Turns about one axis commute, so a wide turn and its inverse cancel around a turn of
            // the same face: Rw R2 Rw' becomes R2.
            for (char xc : faces) {
                const std::string x(1, xc);
                const std::string w = x + "w", wi = x + "w'";
                replace_all(text, spaced({w, x, wi}), spaced({x}));
                replace_all(text, spaced({w, x + "'", wi}), spaced({x + "'"}));
                replace_all(text, spaced({w, x + "2", wi}), spaced({x + "2"}));
                replace_all(text, spaced({wi, x, w}), spaced({x}));
                replace_all(text, spaced({wi, x + "'", w}), spaced({x + "'"}));
                replace_all(text, spaced({wi, x + "2", w}), spaced({x + "2"}));
            }
        }
        if (text == before) break;
    }
    solution = split_words(text);
}

}  // namespace cube
