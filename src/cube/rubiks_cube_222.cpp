#include "cube/rubiks_cube_222.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "base/log.h"

namespace cube {
namespace {

// After a turn with table t, pattern character j is the old character t[j].
constexpr std::array<int, 24> kR = {0,  7,  2,  15, 4,  5, 6, 21, 16, 8,  3,  11,
                                    12, 13, 14, 23, 17, 9, 1, 19, 20, 18, 22, 10};
constexpr std::array<int, 24> kU = {2,  0,  3,  1,  6,  7,  8,  9,  10, 11, 4,  5,
                                    12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
constexpr std::array<int, 24> kF = {0,  1,  13, 5, 4, 20, 14, 6,  2,  9, 10, 11,
                                    12, 21, 15, 7, 3, 17, 18, 19, 16, 8, 22, 23};

// A pattern packed two bits per sticker: 0 blank, 1..3 the DLB corner's distinct letters.
using Packed = std::uint64_t;

Packed apply_table(Packed p, const std::array<int, 24>& t) {
    Packed out = 0;
    for (int j = 0; j < 24; ++j) out |= ((p >> (2 * t[j])) & 3u) << (2 * j);
    return out;
}

struct Node {
    Packed pattern;
    int parent;  // node the path comes from, -1 for the side's root
    int code;
};

// One side of the search: every pattern reached so far, and the layer added last.
struct Side {
    std::vector<Node> nodes;
    std::unordered_map<Packed, int> index;
    size_t frontier_begin = 0;

    explicit Side(Packed root) {
        nodes.push_back({root, -1, 0});
        index.emplace(root, 0);
        nodes.reserve(70000);
        index.reserve(140000);
    }
    std::vector<int> path(int node) const {
        std::vector<int> codes;
        for (const Node* n = &nodes[static_cast<size_t>(node)]; n->parent >= 0;
             n = &nodes[static_cast<size_t>(n->parent)])
            codes.push_back(n->code);
        std::reverse(codes.begin(), codes.end());
        return codes;
    }
};

}  // namespace

const std::array<std::array<int, 24>, 12> RubiksCube222::wtf = {kR, kR, kR, kR, kU, kU,
                                                                kU, kU, kF, kF, kF, kF};

RubiksCube222::RubiksCube222(const std::string& state_string, const std::string& order,
                             const void* colormap)
    : RubiksCube(state_string, order, colormap) {
    if (size != 2) throw InvalidCube("a 2x2x2 needs 24 sticker letters");
}

std::string RubiksCube222::handle_dlb(const std::string& s, const std::string& d,
                                      const std::string& l, const std::string& b) {
    return (s == d || s == l || s == b) ? s : " ";
}

namespace {

// The 24 facelet letters (U, R, F, D, L, B, four each) in search order.
std::string arrange(const std::string& f) {
    auto side = [&](int k, int i) { return f[static_cast<size_t>(4 * k + i)]; };
    enum { U, R, F, D, L, B };
    std::string p;
    for (int i = 0; i < 4; ++i) p += side(U, i);
    for (int row : {0, 2})
        for (int s : {L, F, R, B}) {
            p += side(s, row);
            p += side(s, row + 1);
        }
    for (int i = 0; i < 4; ++i) p += side(D, i);
    return p;
}

}  // namespace

std::string RubiksCube222::start_pattern(const std::string& facelets) {
    const std::string p = arrange(facelets);
    const std::string d(1, p[12]), l(1, p[19]), b(1, p[22]);
    std::string out;
    for (char c : p) out += handle_dlb(std::string(1, c), d, l, b);
    return out;
}

std::string RubiksCube222::goal_pattern(const std::string& facelets) {
    const std::string p = arrange(facelets);
    const char a = p[12], b = p[19], c = p[22];
    return std::string("    ") + a + a + "    " + b + b + a + a + "    " + b + b + c + c + c + c;
}

RubiksCube222::SearchResult RubiksCube222::search(const std::string& start,
                                                  const std::string& goal) {
    // Pack both patterns over one letter table, so equal letters pack equally.
    std::string letters;
    auto pack = [&](const std::string& s) {
        Packed out = 0;
        for (size_t j = 0; j < 24 && j < s.size(); ++j) {
            if (s[j] == ' ') continue;
            size_t code = letters.find(s[j]);
            if (code == std::string::npos) {
                letters += s[j];
                code = letters.size() - 1;
            }
            out |= Packed(code + 1) << (2 * j);
        }
        return out;
    };
    const Packed start_p = pack(start);
    const Packed goal_p = pack(goal);
    if (letters.size() > 3) return {};  // patterns keep at most the corner's three letters

    Side sides[2] = {Side(start_p), Side(goal_p)};
    for (int d : half) {
        Side& cur = sides[d];
        const Side& other = sides[1 - d];
        const size_t frontier_end = cur.nodes.size();
        for (size_t e = cur.frontier_begin; e < frontier_end; ++e) {
            Packed pos = cur.nodes[e].pattern;
            for (int k = 0; k < 12; ++k) {
                const int code = k - quarter[static_cast<size_t>((k * d) % 4)];
                const auto known = cur.index.find(pos);
                if (known == cur.index.end()) {
                    // First appearance: it takes its place in the layer here.
                    cur.index.emplace(pos, static_cast<int>(cur.nodes.size()));
                    cur.nodes.push_back({pos, static_cast<int>(e), code});
                } else if (known->second >= static_cast<int>(frontier_end)) {
                    // Reached again in this stage: the last entry reaching it decides its path.
                    Node& n = cur.nodes[static_cast<size_t>(known->second)];
                    n.parent = static_cast<int>(e);
                    n.code = code;
                }  // else an older pattern, never expanded again
                if (const auto hit = other.index.find(pos); hit != other.index.end()) {
                    std::vector<int> mine = cur.path(static_cast<int>(e));
                    mine.push_back(code);
                    std::vector<int> theirs = other.path(hit->second);
                    std::vector<int>& fwd = d == 0 ? mine : theirs;
                    std::vector<int>& bwd = d == 0 ? theirs : mine;
                    SearchResult r{true, fwd};
                    r.codes.insert(r.codes.end(), bwd.rbegin(), bwd.rend());
                    return r;
                }
                pos = apply_table(pos, wtf[static_cast<size_t>(k)]);
            }
        }
        cur.frontier_begin = frontier_end;
    }
    return {};
}

std::vector<std::string> RubiksCube222::codes_to_moves(const std::vector<int>& codes) {
    std::string text;
    for (int c : codes) {
        const int amount = c - 4 * (c / 4);
        if (amount < 0 || amount > 2 || c / 4 < 0 || c / 4 > 2) throw ExceptionSolved();
        text += "RUF"[c / 4];
        text += " 2'"[amount];
    }
    std::string spaced;
    for (char ch : text) {
        spaced += ch;
        if (ch == '2' || ch == '\'') spaced += ' ';
    }
    std::vector<std::string> moves;
    size_t i = 0;
    while (i < spaced.size()) {
        while (i < spaced.size() && spaced[i] == ' ') ++i;
        size_t j = i;
        while (j < spaced.size() && spaced[j] != ' ') ++j;
        if (j > i) moves.push_back(spaced.substr(i, j - i));
        i = j;
    }
    return moves;
}

void RubiksCube222::solve_non_table() {
    const std::string facelets = get_facelet_string(false);
    const SearchResult result = search(start_pattern(facelets), goal_pattern(facelets));
    if (!result.found) {
        base::log_error("Could not find a solution");
        throw ExceptionNotFound();
    }
    std::vector<std::string> moves;
    try {
        moves = codes_to_moves(result.codes);
    } catch (const ExceptionSolved&) {
        // The patterns met at once: the cube is solved, or its other colours are wrong.
        if (solved()) throw;
        base::log_error("Could not find a solution");
        throw ExceptionNotFound();
    }
    const std::string saved_state = state;
    const std::vector<std::string> saved_solution = solution;
    for (const auto& m : moves) rotate(m);
    if (!solved()) {
        // The pattern keeps only the DLB corner's colours; a fault in the others slips through.
        state = saved_state;
        solution = saved_solution;
        base::log_error("Could not find a solution");
        throw ExceptionNotFound();
    }
}

void RubiksCube222::solve() {
    solve_non_table();
    _compress_whole_cube_rotations();
    _compress_redundant_steps();
}

}  // namespace cube
