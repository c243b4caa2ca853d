#pragma once
// Hand-made impossible (and a few possible) cubes: a solved cube turned by a few moves, then
// stickers twisted, flipped, swapped or recoloured. Each case names the fault it must show,
// the stickers that fault names and the sticker whose change mends it, if any.
#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cube/diagnosis.h"
#include "cube/notation.h"
#include "cube/pieces.h"
#include "cube/rubiks_cube.h"

namespace diagnosis_cases {

inline std::string turned(int n, const std::string& moves) {
    return cube::state_after(n, cube::parse_moves(moves));
}

// The piece of the given home faces (in any order), as its solve input indices.
inline std::array<int, 3> corner(int n, const std::string& faces) {
    for (const auto& c : cube::sticker_groups(n).corners) {
        std::set<char> have;
        for (int s : c) have.insert(cube::face_of(s, n));
        if (have == std::set<char>(faces.begin(), faces.end())) return c;
    }
    return {-1, -1, -1};
}
// Order 3: the edge of two faces; order 4: the wing of two faces nearer `first_face`'s
// corner (the first of the two in the group list).
inline std::array<int, 2> edge(int n, const std::string& faces) {
    for (const auto& e : cube::sticker_groups(n).edges) {
        const std::set<char> have{cube::face_of(e[0], n), cube::face_of(e[1], n)};
        if (have == std::set<char>(faces.begin(), faces.end())) return e;
    }
    return {-1, -1};
}
inline int centre(int n, char face) {
    return static_cast<int>(std::string("URFDLB").find(face)) * n * n + (n * n) / 2;
}

template <size_t K>
std::vector<int> stickers_of(std::initializer_list<std::array<int, K>> pieces) {
    std::vector<int> out;
    for (const auto& p : pieces) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline void twist(std::string& s, const std::array<int, 3>& c) {
    const char first = s[c[0]];
    s[c[0]] = s[c[1]];
    s[c[1]] = s[c[2]];
    s[c[2]] = first;
}
template <size_t K>
void exchange(std::string& s, const std::array<int, K>& a, const std::array<int, K>& b) {
    for (size_t i = 0; i < K; ++i) std::swap(s[a[i]], s[b[i]]);
}

struct Case {
    const char* name;
    int size;
    const char* moves;
    std::function<void(std::string&)> change;
    bool valid;                 // a real cube after the change
    cube::FaultKind kind;       // a fault the diagnosis must show (unless valid)
    std::vector<int> stickers;  // exactly the stickers that fault names
    int fix = -1;               // the sticker the single fix changes, -1 for none
    std::string missing;        // the missing piece's colours, any order
};

inline void PrintTo(const Case& c, std::ostream* os) {
    *os << c.size << ": " << c.name;
}

// Every case changes the stickers of pieces the moves left in place.
inline std::vector<Case> all() {
    using cube::FaultKind;
    std::vector<Case> cases;
    // 2x2x2: R and U leave DLF and DLB in place.
    for (int n : {2, 3, 4}) {
        const auto dlf = corner(n, "DLF"), dlb = corner(n, "DLB");
        cases.push_back({"corner twisted", n, "U R2 U'", [=](auto& s) { twist(s, dlf); }, false,
                         FaultKind::CornerTwisted, stickers_of({dlf}), -1, ""});
        cases.push_back({"corner mirrored", n, "R U",
                         [=](auto& s) { std::swap(s[dlf[1]], s[dlf[2]]); }, false,
                         FaultKind::NoSuchPiece, stickers_of({dlf}), -1, ""});
        // DLB's colours copied onto DLF: DLB twice, DLF missing; no one sticker mends it.
        cases.push_back({"corner copied", n, "R U",
                         [=](auto& s) {
                             for (int i = 0; i < 3; ++i) s[dlf[i]] = s[dlb[i]];
                         },
                         false, FaultKind::DuplicatePiece, stickers_of({dlf, dlb}), -1, "DLF"});
        cases.push_back({"corner recoloured into none", n, "R U", [=](auto& s) { s[dlf[1]] = 'U'; },
                         false, FaultKind::NoSuchPiece, stickers_of({dlf}), dlf[1], ""});
        cases.push_back({"one sticker blank",
                         n,
                         "R U F'",
                         [=](auto& s) { s[dlf[0]] = '.'; },
                         false,
                         FaultKind::Blank,
                         {dlf[0]},
                         dlf[0],
                         ""});
        cases.push_back({"two corners exchanged", n, "R U", [=](auto& s) { exchange(s, dlf, dlb); },
                         n != 3, FaultKind::PiecesSwapped, stickers_of({dlf, dlb}), -1, ""});
    }
    {  // 3x3x3: R and U leave DF, DL, DB, FL, BL and every centre in place.
        const int n = 3;
        const auto df = edge(n, "DF"), dl = edge(n, "DL"), fl = edge(n, "FL");
        cases.push_back({"edge flipped", n, "R U", [=](auto& s) { std::swap(s[df[0]], s[df[1]]); },
                         false, FaultKind::EdgeFlipped, stickers_of({df}), -1, ""});
        cases.push_back({"two edges flipped",
                         n,
                         "R U",
                         [=](auto& s) {
                             std::swap(s[df[0]], s[df[1]]);
                             std::swap(s[dl[0]], s[dl[1]]);
                         },
                         true,
                         FaultKind::EdgeFlipped,
                         {},
                         -1,
                         ""});
        cases.push_back({"two edges exchanged", n, "R U", [=](auto& s) { exchange(s, df, dl); },
                         false, FaultKind::PiecesSwapped, stickers_of({df, dl}), -1, ""});
        cases.push_back({"two edges and two corners exchanged",
                         n,
                         "R U",
                         [=](auto& s) {
                             exchange(s, df, dl);
                             exchange(s, corner(n, "DLF"), corner(n, "DLB"));
                         },
                         true,
                         FaultKind::PiecesSwapped,
                         {},
                         -1,
                         ""});
        // DF recoloured to read like FL: FL twice, DF missing.
        cases.push_back({"edge recoloured into a second one", n, "R U",
                         [=](auto& s) { s[df[0]] = 'L'; }, false, FaultKind::DuplicatePiece,
                         stickers_of({df, fl}), df[0], "DF"});
        cases.push_back({"edge recoloured into none", n, "R U", [=](auto& s) { s[df[1]] = 'U'; },
                         false, FaultKind::NoSuchPiece, stickers_of({df}), df[1], ""});
        const int cu = centre(n, 'U'), cf = centre(n, 'F'), cd = centre(n, 'D');
        cases.push_back({"two centres one colour",
                         n,
                         "R U",
                         [=](auto& s) { s[cf] = 'U'; },
                         false,
                         FaultKind::CentresSame,
                         {cu, cf},
                         cf,
                         ""});
        cases.push_back({"centres of two axes opposite",
                         n,
                         "R U",
                         [=](auto& s) { std::swap(s[cu], s[cf]); },
                         false,
                         FaultKind::CentresOpposite,
                         {cu, cd},
                         -1,
                         ""});
        cases.push_back({"centres mirrored",
                         n,
                         "R U",
                         [=](auto& s) { std::swap(s[cu], s[cd]); },
                         false,
                         FaultKind::CentresMirrored,
                         {centre(n, 'U'), centre(n, 'R'), centre(n, 'F'), centre(n, 'D'),
                          centre(n, 'L'), centre(n, 'B')},
                         -1,
                         ""});
    }
    {  // 4x4x4: wings keep their sense; wing and centre exchanges are free.
        const int n = 4;
        const auto df = edge(n, "DF"), dl = edge(n, "DL");
        const auto& c = cube::sticker_groups(n).centres;
        cases.push_back({"wing turned over", n, "R U",
                         [=](auto& s) { std::swap(s[df[0]], s[df[1]]); }, false,
                         FaultKind::WingFlipped, stickers_of({df}), -1, ""});
        cases.push_back({"two wings exchanged",
                         n,
                         "R U",
                         [=](auto& s) { exchange(s, df, dl); },
                         true,
                         FaultKind::PiecesSwapped,
                         {},
                         -1,
                         ""});
        cases.push_back({"centre stickers of two colours exchanged",
                         n,
                         "R U",
                         [=](auto& s) {
                             for (int a : c)
                                 for (int b : c)
                                     if (s[a] != s[b]) {
                                         std::swap(s[a], s[b]);
                                         return;
                                     }
                         },
                         true,
                         FaultKind::CentreCount,
                         {},
                         -1,
                         ""});
        // A D centre sticker recoloured F: five F centres, three D. Any of the five can be the
        // wrong one, so no single fix is offered.
        const int d_centre = 3 * 16 + 5;
        std::vector<int> f_centres{d_centre};
        for (int i : c)
            if (cube::face_of(i, n) == 'F') f_centres.push_back(i);
        std::sort(f_centres.begin(), f_centres.end());
        cases.push_back({"centre sticker recoloured", n, "R U", [=](auto& s) { s[d_centre] = 'F'; },
                         false, FaultKind::CentreCount, f_centres, -1, ""});
    }
    return cases;
}

}  // namespace diagnosis_cases
