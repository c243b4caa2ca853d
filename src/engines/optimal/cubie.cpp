/*
 * Converts cube states to small integers and back, composes them, and builds the turns and
 * rotations from such compositions. A state records, for each place, which piece sits there and
 * how it is turned. The product is the base: the powers of the quarter turns and the eight
 * rotations come from it, and those tables are filled once, on first use. Each coordinate getter
 * has a setter that writes only the one array it concerns, so a cube can be assembled part by
 * part. Reading facelets stores its result only after every check has passed.
 */
#include "engines/optimal/cubie.h"

#include <algorithm>
#include <stdexcept>

namespace Optimal {
namespace {

// After step i, r is choose(n - k + i, i), so each division is exact: choose(11, 4) runs 8, 36,
// 120, 330. The 0 for k > n is what ends the search in set_slice at low places.
constexpr int choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    int r = 1;
    for (int i = 1; i <= k; i++) r = r * (n - k + i) / i;
    return r;
}

Cubie make(std::array<int8_t, 8> cp, std::array<int8_t, 8> co, std::array<int8_t, 12> ep,
           std::array<int8_t, 12> eo) {
    Cubie c;
    c.cp = cp;
    c.co = co;
    c.ep = ep;
    c.eo = eo;
    return c;
}

// Facelet numbers (U1 = 0 .. B9 = 53) of each corner and edge place, U or D sticker first.
constexpr int kCornerFacelet[8][3] = {{8, 9, 20},   {6, 18, 38},  {0, 36, 47},  {2, 45, 11},
                                      {29, 26, 15}, {27, 44, 24}, {33, 53, 42}, {35, 17, 51}};
// The slice edges have no U or D sticker, so their F or B sticker comes first. kEdgeColor must
// keep the same order, since the two together define an unflipped edge.
constexpr int kEdgeFacelet[12][2] = {{5, 10},  {7, 19},  {3, 37},  {1, 46},  {32, 16}, {28, 25},
                                     {30, 43}, {34, 52}, {23, 12}, {21, 41}, {50, 39}, {48, 14}};
// Faces U R F D L B as 0 .. 5.
constexpr int kCornerColor[8][3] = {{0, 1, 2}, {0, 2, 4}, {0, 4, 5}, {0, 5, 1},
                                    {3, 2, 1}, {3, 4, 2}, {3, 5, 4}, {3, 1, 5}};
constexpr int kEdgeColor[12][2] = {{0, 1}, {0, 2}, {0, 4}, {0, 5}, {3, 1}, {3, 2},
                                   {3, 4}, {3, 5}, {2, 1}, {2, 4}, {5, 4}, {5, 1}};

template <size_t N>
int parity(const std::array<int8_t, N>& p) {
    int s = 0;
    for (size_t i = 0; i < N; i++)
        for (size_t j = i + 1; j < N; j++) s ^= p[i] > p[j];
    return s;
}

}  // namespace

// Place i takes the piece this cube has at place b.cp[i]; the orientation it had there and the one
// b adds are summed, modulo 3 or 2.
Cubie Cubie::operator*(const Cubie& b) const {
    Cubie r;
    for (int i = 0; i < 8; i++) {
        r.cp[i] = cp[b.cp[i]];
        r.co[i] = static_cast<int8_t>((co[b.cp[i]] + b.co[i]) % 3);
    }
    for (int i = 0; i < 12; i++) {
        r.ep[i] = ep[b.ep[i]];
        r.eo[i] = static_cast<int8_t>((eo[b.ep[i]] + b.eo[i]) & 1);
    }
    return r;
}

Cubie Cubie::inverse() const {
    Cubie r;
    for (int i = 0; i < 8; i++) r.cp[cp[i]] = static_cast<int8_t>(i);
    // Needs r.cp complete, as r.cp[i] is the place where piece i sat. The outer % 3 turns 3 - 0
    // back into 0.
    for (int i = 0; i < 8; i++) r.co[i] = static_cast<int8_t>((3 - co[r.cp[i]]) % 3);
    for (int i = 0; i < 12; i++) r.ep[ep[i]] = static_cast<int8_t>(i);
    for (int i = 0; i < 12; i++) r.eo[i] = eo[r.ep[i]];
    return r;
}

// A base-3 number with co[0] as the top digit. co[7] is left out because the twists of a solvable
// cube sum to a multiple of 3, from which set_twist restores it.
int Cubie::twist() const {
    int r = 0;
    for (int i = 0; i < 7; i++) r = r * 3 + co[i];
    return r;
}

int Cubie::flip() const {
    int r = 0;
    for (int i = 0; i < 11; i++) r = r * 2 + eo[i];
    return r;
}

// The k-th slice edge found, at place p, adds choose(p, k), which gives each set of four places
// its own number. Places 8 to 11 give 8 + 36 + 120 + 330 = 494, places 0 to 3 give 0.
int Cubie::slice() const {
    int r = 0, k = 0;
    for (int p = 0; p < 12; p++)
        if (ep[p] >= 8) r += choose(p, ++k);
    return r;
}

int Cubie::slice_sorted() const {
    // The order of the slice edges by place, as a rank among the 24 orders.
    std::array<int, 4> order{};
    int k = 0;
    for (int p = 0; p < 12; p++)
        if (ep[p] >= 8) order[k++] = ep[p] - 8;
    int rank = 0;
    for (int i = 0; i < 4; i++) {
        int smaller = 0;
        for (int j = i + 1; j < 4; j++) smaller += order[j] < order[i];
        // The digit is below 4 - i, so the rank stays below 24. The order FL FR BL BR has digits
        // 1, 0, 0, 0 and rank 1 * 3 * 2 * 1 = 6.
        rank = rank * (4 - i) + smaller;
    }
    return slice() * 24 + rank;
}

// Ranks the order by counting, for each place, the smaller corners after it. Swapping the first
// two corners of a solved cube gives 1 * 7! = 5040, swapping the last two gives 1.
int Cubie::corner_perm() const {
    int r = 0;
    for (int i = 0; i < 8; i++) {
        int smaller = 0;
        for (int j = i + 1; j < 8; j++) smaller += cp[j] < cp[i];
        r = r * (8 - i) + smaller;
    }
    return r;
}

void Cubie::set_twist(int value) {
    int sum = 0;
    for (int i = 6; i >= 0; i--) {
        co[i] = static_cast<int8_t>(value % 3);
        sum += co[i];
        value /= 3;
    }
    // Brings the sum to a multiple of 3: value 1 sets co[6] = 1 and co[7] = 2.
    co[7] = static_cast<int8_t>((3 - sum % 3) % 3);
}

void Cubie::set_flip(int value) {
    int sum = 0;
    for (int i = 10; i >= 0; i--) {
        eo[i] = static_cast<int8_t>(value & 1);
        sum += eo[i];
        value >>= 1;
    }
    // Keeps the number of flipped edges even: value 1 sets both eo[10] and eo[11].
    eo[11] = static_cast<int8_t>(sum & 1);
}

void Cubie::set_slice(int value) {
    std::array<bool, 12> in_slice{};
    // Undoes the sum in slice() from its largest term: the highest place with choose(p, k) <=
    // value holds the k-th slice edge. From 494 it takes 330 at 11, 120 at 10, 36 at 9 and 8 at 8.
    for (int k = 4, p = 11; k > 0; k--) {
        while (choose(p, k) > value) p--;
        value -= choose(p, k);
        in_slice[p] = true;
        p--;
    }
    int8_t slice_edge = 8, other = 0;
    for (int p = 0; p < 12; p++) ep[p] = in_slice[p] ? slice_edge++ : other++;
}

void Cubie::set_slice_sorted(int value) {
    set_slice(value / 24);
    int rank = value % 24;
    std::array<int, 4> digits{};
    for (int i = 3; i >= 0; i--) {
        digits[i] = rank % (4 - i);
        rank /= 4 - i;
    }
    std::array<bool, 4> used{};
    std::array<int8_t, 4> order{};
    for (int i = 0; i < 4; i++) {
        // Finds the unused edge with n unused ones below it. The test of used comes first so that
        // a used edge does not count n down.
        for (int e = 0, n = digits[i]; e < 4; e++) {
            if (used[e] || n-- != 0) continue;
            order[i] = static_cast<int8_t>(8 + e);
            used[e] = true;
            break;
        }
    }
    // Relies on set_slice having marked the places with values of 8 and up; only their order
    // changes.
    for (int p = 0, k = 0; p < 12; p++)
        if (ep[p] >= 8) ep[p] = order[k++];
}

// Splits off the digits of corner_perm() from the last place back, then gives each place the
// unused corner its digit selects. Value 5040 has digits[0] = 1, so cp starts 1, 0, 2.
void Cubie::set_corner_perm(int value) {
    std::array<int, 8> digits{};
    for (int i = 7; i >= 0; i--) {
        digits[i] = value % (8 - i);
        value /= 8 - i;
    }
    std::array<bool, 8> used{};
    for (int i = 0; i < 8; i++) {
        int n = digits[i];
        for (int c = 0; c < 8; c++) {
            if (used[c]) continue;
            if (n-- == 0) {
                cp[i] = static_cast<int8_t>(c);
                used[c] = true;
                break;
            }
        }
    }
}

const std::array<Cubie, kMoves>& move_cubes() {
    static const std::array<Cubie, kMoves> moves = [] {
        const std::array<Cubie, 6> quarter = {
            make({3, 0, 1, 2, 4, 5, 6, 7}, {}, {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}, {}),
            make({4, 1, 2, 0, 7, 5, 6, 3}, {2, 0, 0, 1, 1, 0, 0, 2},
                 {8, 1, 2, 3, 11, 5, 6, 7, 4, 9, 10, 0}, {}),
            make({1, 5, 2, 3, 0, 4, 6, 7}, {1, 2, 0, 0, 2, 1, 0, 0},
                 {0, 9, 2, 3, 4, 8, 6, 7, 1, 5, 10, 11}, {0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0}),
            make({0, 1, 2, 3, 5, 6, 7, 4}, {}, {0, 1, 2, 3, 5, 6, 7, 4, 8, 9, 10, 11}, {}),
            make({0, 2, 6, 3, 4, 1, 5, 7}, {0, 1, 2, 0, 0, 2, 1, 0},
                 {0, 1, 10, 3, 4, 5, 9, 7, 8, 2, 6, 11}, {}),
            make({0, 1, 3, 7, 4, 5, 2, 6}, {0, 0, 1, 2, 0, 0, 2, 1},
                 {0, 1, 2, 11, 4, 5, 6, 10, 8, 9, 3, 7}, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1}),
        };
        std::array<Cubie, kMoves> m;
        for (int f = 0; f < 6; f++) {
            m[3 * f] = quarter[f];
            m[3 * f + 1] = quarter[f] * quarter[f];
            m[3 * f + 2] = m[3 * f + 1] * quarter[f];
        }
        return m;
    }();
    return moves;
}

const char* move_name(int move) {
    static constexpr const char* names[kMoves] = {"U", "U2", "U'", "R", "R2", "R'",
                                                  "F", "F2", "F'", "D", "D2", "D'",
                                                  "L", "L2", "L'", "B", "B2", "B'"};
    return move >= 0 && move < kMoves ? names[move] : "?";
}

const std::array<Cubie, kSyms>& sym_cubes() {
    static const std::array<Cubie, kSyms> syms = [] {
        // A quarter rotation about U-D carries the F and B stickers of the slice edges to R and L,
        // hence their flips.
        const Cubie u4 = make({3, 0, 1, 2, 7, 4, 5, 6}, {}, {3, 0, 1, 2, 7, 4, 5, 6, 11, 8, 9, 10},
                              {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1});
        const Cubie f2 =
            make({5, 4, 7, 6, 1, 0, 3, 2}, {}, {6, 5, 4, 7, 2, 1, 0, 3, 9, 8, 11, 10}, {});
        std::array<Cubie, kSyms> s;
        Cubie a;
        for (int i = 0; i < 2; i++) {
            Cubie b = a;
            for (int j = 0; j < 4; j++) {
                // Index 4 * i + j is i times f2 composed with j times u4, so 0 is the identity and
                // 1 to 3 turn about U-D only.
                s[4 * i + j] = b;
                b = b * u4;
            }
            a = a * f2;
        }
        return s;
    }();
    return syms;
}

const std::array<int, kSyms>& sym_inverse() {
    static const std::array<int, kSyms> inv = [] {
        std::array<int, kSyms> r{};
        for (int i = 0; i < kSyms; i++)
            for (int j = 0; j < kSyms; j++)
                if (sym_cubes()[i] * sym_cubes()[j] == Cubie{}) r[i] = j;
        return r;
    }();
    return inv;
}

// URF and DBL stay in place but twist, and the other six corners move in two three-cycles.
const Cubie& axis_cube() {
    static const Cubie c =
        make({0, 4, 5, 1, 3, 7, 6, 2}, {1, 2, 1, 2, 2, 1, 2, 1},
             {1, 8, 5, 9, 3, 11, 7, 10, 0, 4, 6, 2}, {1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1});
    return c;
}

int from_facelets(std::string_view facelets, Cubie& out) {
    if (facelets.size() != 54) return -1;
    std::array<int, 54> f{};
    std::array<int, 6> count{};
    const char centre[6] = {facelets[4],  facelets[13], facelets[22],
                            facelets[31], facelets[40], facelets[49]};
    for (int i = 0; i < 54; i++) {
        // If two centres share a letter, the first takes all its matches and the other's count
        // stays 0, so the count check below returns -1.
        const char* at = std::find(centre, centre + 6, facelets[static_cast<size_t>(i)]);
        if (at == centre + 6) return -1;
        f[i] = static_cast<int>(at - centre);
        count[f[i]]++;
    }
    for (int n : count)
        if (n != 9) return -1;
    Cubie c;
    std::array<int, 8> corner_seen{};
    for (int i = 0; i < 8; i++) {
        // Finds the sticker with a U or D colour. The other two are read onward in cyclic order,
        // so a mirror-image corner matches no piece.
        int ori = 0;
        while (ori < 3 && f[kCornerFacelet[i][ori]] != 0 && f[kCornerFacelet[i][ori]] != 3) ori++;
        if (ori == 3) return -4;
        const int c1 = f[kCornerFacelet[i][(ori + 1) % 3]],
                  c2 = f[kCornerFacelet[i][(ori + 2) % 3]];
        int found = -1;
        for (int j = 0; j < 8; j++)
            if (kCornerColor[j][1] == c1 && kCornerColor[j][2] == c2 &&
                kCornerColor[j][0] == f[kCornerFacelet[i][ori]])
                found = j;
        // Tests the count before raising it, so a second copy fails, and eight passes mean each
        // corner occurs once.
        if (found < 0 || corner_seen[found]++) return -4;
        c.cp[i] = static_cast<int8_t>(found);
        c.co[i] = static_cast<int8_t>(ori);
    }
    std::array<int, 12> edge_seen{};
    for (int i = 0; i < 12; i++) {
        const int a = f[kEdgeFacelet[i][0]], b = f[kEdgeFacelet[i][1]];
        int found = -1, flipped = 0;
        for (int j = 0; j < 12; j++) {
            if (kEdgeColor[j][0] == a && kEdgeColor[j][1] == b) found = j;
            if (kEdgeColor[j][0] == b && kEdgeColor[j][1] == a) found = j, flipped = 1;
        }
        if (found < 0 || edge_seen[found]++) return -2;
        c.ep[i] = static_cast<int8_t>(found);
        c.eo[i] = static_cast<int8_t>(flipped);
    }
    int eo_sum = 0, co_sum = 0;
    for (int v : c.eo) eo_sum += v;
    for (int v : c.co) co_sum += v;
    if (eo_sum % 2) return -3;
    if (co_sum % 3) return -5;
    // A quarter turn is a four-cycle of corners and one of edges, so turns change both parities
    // together.
    if (parity(c.cp) != parity(c.ep)) return -6;
    out = c;
    return 0;
}

}  // namespace Optimal
