/*
 * Models the cube as piece permutations and orientations, applies moves by multiplying with six
 * fixed turn cubes, and converts the arrangement to and from integer coordinates. Orientation
 * coordinates are base-3 or base-2 numbers; the piece coordinates combine which positions a group
 * of pieces holds with a rank for their order. The getters and setters share the ranking helpers
 * in the anonymous namespace, so each pair must keep the same scan direction and digit order. A
 * setter changes only its own array and leaves the others as they were.
 */
#include "engines/classic/cubie_cube.h"

#include "engines/classic/face_cube.h"

namespace Classic {
namespace {

CubieCube makeMove(std::array<Corner, N_CORNER> cp, std::array<uint8_t, N_CORNER> co,
                   std::array<Edge, N_EDGE> ep, std::array<uint8_t, N_EDGE> eo) {
    return CubieCube(cp, co, ep, eo);
}

// Entry i of each list names the piece that arrives at position i, so the first cube brings UBR to
// URF. The cubes stand in the order U, R, F, D, L, B, which move relies on when it computes m / 3.
// An empty last list means that no edge is flipped; only F and B flip edges.
std::array<CubieCube, 6> buildMoveCubes() {
    return {
        makeMove({UBR, URF, UFL, ULB, DFR, DLF, DBL, DRB}, {0, 0, 0, 0, 0, 0, 0, 0},
                 {UB, UR, UF, UL, DR, DF, DL, DB, FR, FL, BL, BR}, {}),
        makeMove({DFR, UFL, ULB, URF, DRB, DLF, DBL, UBR}, {2, 0, 0, 1, 1, 0, 0, 2},
                 {FR, UF, UL, UB, BR, DF, DL, DB, DR, FL, BL, UR}, {}),
        makeMove({UFL, DLF, ULB, UBR, URF, DFR, DBL, DRB}, {1, 2, 0, 0, 2, 1, 0, 0},
                 {UR, FL, UL, UB, DR, FR, DL, DB, UF, DF, BL, BR},
                 {0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0}),
        makeMove({URF, UFL, ULB, UBR, DLF, DBL, DRB, DFR}, {0, 0, 0, 0, 0, 0, 0, 0},
                 {UR, UF, UL, UB, DF, DL, DB, DR, FR, FL, BL, BR}, {}),
        makeMove({URF, ULB, DBL, UBR, DFR, UFL, DLF, DRB}, {0, 1, 2, 0, 0, 2, 1, 0},
                 {UR, UF, BL, UB, DR, DF, FL, DB, FR, UL, DL, BR}, {}),
        makeMove({URF, UFL, UBR, DRB, DFR, DLF, ULB, DBL}, {0, 0, 1, 2, 0, 0, 2, 1},
                 {UR, UF, UL, BR, DR, DF, DL, BL, FR, FL, UB, DB},
                 {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1}),
    };
}

// Rank of the order of a K-piece list whose reference order is firstPiece, firstPiece + 1, ...
// A list missing a piece (a cube that fails verify) still ends after at most j + 1 turns.
template <class T, std::size_t K>
int orderRank(std::array<T, K> list, int firstPiece) {
    // Each pass rotates the first j + 1 entries left until the highest remaining piece is at
    // position j, and the number of rotations becomes a digit in base j + 1. For the order 2, 0,
    // 1, j = 2 takes one rotation and j = 1 none, so the rank is 2 * 1 + 0 = 2. A complete list
    // gives 0 to K! - 1.
    int b = 0;
    for (int j = static_cast<int>(K) - 1; j > 0; --j) {
        int k = 0;
        while (list[j] != firstPiece + j && k <= j) {
            rotateLeft(list, 0, j);
            ++k;
        }
        b = (j + 1) * b + k;
    }
    return b;
}

// Inverse of orderRank: puts the list, given in reference order, into order b.
template <class T, std::size_t K>
void orderUnrank(std::array<T, K>& list, int b) {
    // The digit for j = 1 was added last, so it comes off first, and the rotations are undone in
    // reverse. Rank 2 with K = 3 gives digits 0 and 1, turning 0, 1, 2 into 2, 0, 1.
    for (int j = 1; j < static_cast<int>(K); ++j) {
        int k = b % (j + 1);
        b /= (j + 1);
        while (k-- > 0) rotateRight(list, 0, j);
    }
}

constexpr int factorial(int n) {
    return n <= 1 ? 1 : n * factorial(n - 1);
}

// The coordinate of K pieces firstPiece.. firstPiece + K - 1: which positions they hold
// (scanned from position 0 up) and in which order.
template <std::size_t K, class T, std::size_t N>
int32_t forwardSetCoord(const std::array<T, N>& pieces, int firstPiece) {
    int32_t a = 0;
    int x = 0;
    std::array<T, K> list{};
    for (int j = 0; j < static_cast<int>(N); ++j) {
        const int p = pieces[j];
        if (p >= firstPiece && p < firstPiece + static_cast<int>(K) && x < static_cast<int>(K)) {
            // The piece found as number x at position j adds C(j, x + 1), which numbers the
            // position sets without gaps. Positions 0, 1, 3 give 0 + 0 + 1 = 1; the lowest K
            // positions give 0.
            a += CubieCube::Cnk(j, x + 1);
            list[x++] = pieces[j];
        }
    }
    return factorial(K) * a + orderRank(list, firstPiece);
}

// Places the K pieces firstPiece.. of coordinate idx; every other position gets `marker`.
template <std::size_t K, class T, std::size_t N>
void setForwardSetCoord(std::array<T, N>& pieces, int firstPiece, int32_t idx, T marker) {
    std::array<T, K> list{};
    for (int i = 0; i < static_cast<int>(K); ++i) list[i] = static_cast<T>(firstPiece + i);
    orderUnrank(list, idx % factorial(K));
    int32_t a = idx / factorial(K);
    pieces.fill(marker);
    int x = static_cast<int>(K) - 1;
    // Scans from the top because the highest piece contributes the largest binomial: a position is
    // taken as soon as its binomial fits into what is left of a. With K = 3 and a = 1, it takes
    // position 3, then 1 and 0.
    for (int j = static_cast<int>(N) - 1; j >= 0 && x >= 0; --j) {
        const int32_t c = CubieCube::Cnk(j, x + 1);
        if (a - c >= 0) {
            pieces[j] = list[x--];
            a -= c;
        }
    }
}

// Fills the positions holding `marker`, in increasing order, with `rest`.
template <class T, std::size_t N, std::size_t M>
void fillMarked(std::array<T, N>& pieces, T marker, const std::array<T, M>& rest) {
    // Visits each position once, so `rest` may itself contain the marker: a marker value just
    // written is not replaced again.
    std::size_t x = 0;
    for (auto& p : pieces)
        if (p == marker && x < M) p = rest[x++];
}

template <class T, std::size_t N>
int parityOf(const std::array<T, N>& pieces) {
    // Counts the inversions; their number is even exactly when the permutation is even.
    int s = 0;
    for (std::size_t i = N - 1; i > 0; --i)
        for (std::size_t j = 0; j < i; ++j)
            if (pieces[j] > pieces[i]) ++s;
    return s % 2;
}

template <class T, std::size_t N>
int32_t permutationRank(std::array<T, N> perm) {
    return orderRank(perm, 0);
}

template <class T, std::size_t N>
void setPermutationRank(std::array<T, N>& perm, int32_t idx) {
    for (int i = 0; i < static_cast<int>(N); ++i) perm[i] = static_cast<T>(i);
    orderUnrank(perm, idx);
}

}  // namespace

CubieCube::CubieCube(const std::array<Corner, N_CORNER>& corner_perm,
                     const std::array<uint8_t, N_CORNER>& corner_ori,
                     const std::array<Edge, N_EDGE>& edge_perm,
                     const std::array<uint8_t, N_EDGE>& edge_ori)
    : cp(corner_perm), co(corner_ori), ep(edge_perm), eo(edge_ori) {}

const std::array<CubieCube, 6>& CubieCube::moveCube() {
    // A function-local static is built on the first call, so it is ready even for callers that run
    // during static initialization.
    static const std::array<CubieCube, 6> cubes = buildMoveCubes();
    return cubes;
}

FaceCube CubieCube::toFaceCube() const {
    FaceCube fcRet;
    for (int i = 0; i < N_CORNER; ++i) {
        const int j = cp[i];
        const int ori = co[i] % 3;
        // Colour n of the piece lands on facelet n + ori of its position, wrapping around; a
        // corner with orientation 1 shows its colour 0 on facelet 1.
        for (int n = 0; n < 3; ++n)
            fcRet.f[FaceCube::cornerFacelet[i][(n + ori) % 3]] = FaceCube::cornerColor[j][n];
    }
    for (int i = 0; i < N_EDGE; ++i) {
        const int j = ep[i];
        const int ori = eo[i] % 2;
        for (int n = 0; n < 2; ++n)
            fcRet.f[FaceCube::edgeFacelet[i][(n + ori) % 2]] = FaceCube::edgeColor[j][n];
    }
    return fcRet;
}

void CubieCube::cornerMultiply(const CubieCube& b) {
    // The result goes to temporaries because later positions still read the old cp and co.
    // Applying R twice to a solved cube adds 1 + 2 at URF, which is 0 modulo 3, so the half turn
    // leaves that corner untwisted.
    std::array<Corner, N_CORNER> cPerm;
    std::array<uint8_t, N_CORNER> cOri;
    for (int c = 0; c < N_CORNER; ++c) {
        cPerm[c] = cp[b.cp[c]];
        cOri[c] = static_cast<uint8_t>((co[b.cp[c]] + b.co[c]) % 3);
    }
    cp = cPerm;
    co = cOri;
}

void CubieCube::edgeMultiply(const CubieCube& b) {
    std::array<Edge, N_EDGE> ePerm;
    std::array<uint8_t, N_EDGE> eOri;
    for (int e = 0; e < N_EDGE; ++e) {
        ePerm[e] = ep[b.ep[e]];
        eOri[e] = static_cast<uint8_t>((b.eo[e] + eo[b.ep[e]]) % 2);
    }
    ep = ePerm;
    eo = eOri;
}

void CubieCube::move(int m) {
    // m / 3 picks the face and m % 3 + 1 the number of clockwise quarter turns: m = 5 is R three
    // times, which equals one turn back.
    const CubieCube& turn = moveCube()[m / 3];
    for (int i = 0; i <= m % 3; ++i) {
        cornerMultiply(turn);
        edgeMultiply(turn);
    }
}

int16_t CubieCube::getTwist() const {
    int ret = 0;
    // The last corner is left out because the twists of a valid cube add up to a multiple of 3.
    // After R from solved, the digits 2, 0, 0, 1, 1, 0, 0 give 1458 + 27 + 9 = 1494; the range is
    // 0 to 2186.
    for (int i = URF; i < DRB; ++i) ret = 3 * ret + co[i];
    return static_cast<int16_t>(ret);
}

void CubieCube::setTwist(int16_t twist) {
    int twistParity = 0;
    for (int i = DRB - 1; i >= URF; --i) {
        co[i] = static_cast<uint8_t>(twist % 3);
        twistParity += co[i];
        twist /= 3;
    }
    // Restores the twist that getTwist leaves out. For 1494 the others add up to 4, giving 3 - 1 =
    // 2; the outer modulo turns a 3 into 0.
    co[DRB] = static_cast<uint8_t>((3 - twistParity % 3) % 3);
}

int16_t CubieCube::getFlip() const {
    int ret = 0;
    // Eleven binary digits, 0 to 2047; the flip of BR follows from the even total.
    for (int i = UR; i < BR; ++i) ret = 2 * ret + eo[i];
    return static_cast<int16_t>(ret);
}

void CubieCube::setFlip(int16_t flip) {
    int flipParity = 0;
    for (int i = BR - 1; i >= UR; --i) {
        eo[i] = static_cast<uint8_t>(flip % 2);
        flipParity += eo[i];
        flip /= 2;
    }
    eo[BR] = static_cast<uint8_t>((2 - flipParity % 2) % 2);
}

int16_t CubieCube::cornerParity() const {
    return static_cast<int16_t>(parityOf(cp));
}
int16_t CubieCube::edgeParity() const {
    return static_cast<int16_t>(parityOf(ep));
}

int16_t CubieCube::getFRtoBR() const {
    int a = 0;
    int x = 0;
    std::array<Edge, 4> edge4{};
    // Scans from BR down so that the four slice edges in their own slice give a = 0. Values below
    // 24 thus differ only in the order of those edges, and the solved cube has 0.
    for (int j = BR; j >= UR; --j) {
        if (FR <= ep[j] && ep[j] <= BR && x < 4) {
            a += Cnk(11 - j, x + 1);
            edge4[3 - x] = ep[j];
            ++x;
        }
    }
    return static_cast<int16_t>(24 * a + orderRank(edge4, FR));
}

void CubieCube::setFRtoBR(int16_t idx) {
    std::array<Edge, 4> sliceEdge{FR, FL, BL, BR};
    static constexpr std::array<Edge, 8> otherEdge{UR, UF, UL, UB, DR, DF, DL, DB};
    orderUnrank(sliceEdge, idx % 24);
    int a = idx / 24;
    // DB serves as the marker for positions without a slice edge, which fillMarked then gives to
    // the other eight edges.
    ep.fill(DB);
    int x = 3;
    for (int j = UR; j <= BR && x >= 0; ++j) {
        const int c = Cnk(11 - j, x + 1);
        if (a - c >= 0) {
            ep[j] = sliceEdge[3 - x];
            a -= c;
            --x;
        }
    }
    fillMarked(ep, DB, otherEdge);
}

int16_t CubieCube::getURFtoDLF() const {
    return static_cast<int16_t>(forwardSetCoord<6>(cp, URF));
}

void CubieCube::setURFtoDLF(int16_t idx) {
    setForwardSetCoord<6>(cp, URF, idx, DRB);
    fillMarked(cp, DRB, std::array<Corner, 2>{DBL, DRB});
}

int32_t CubieCube::getURtoDF() const {
    // There are 924 position sets times 720 orders, 665280 values, which is why this coordinate
    // needs 32 bits.
    return forwardSetCoord<6>(ep, UR);
}

void CubieCube::setURtoDF(int32_t idx) {
    setForwardSetCoord<6>(ep, UR, idx, BR);
    fillMarked(ep, BR, std::array<Edge, 6>{DL, DB, FR, FL, BL, BR});
}

int16_t CubieCube::getURtoUL() const {
    return static_cast<int16_t>(forwardSetCoord<3>(ep, UR));
}
void CubieCube::setURtoUL(int16_t idx) {
    // The other nine positions stay BR, so the edges are no valid permutation afterwards; the
    // merge in getURtoDF depends on these markers.
    setForwardSetCoord<3>(ep, UR, idx, BR);
}
int16_t CubieCube::getUBtoDF() const {
    return static_cast<int16_t>(forwardSetCoord<3>(ep, UB));
}
void CubieCube::setUBtoDF(int16_t idx) {
    setForwardSetCoord<3>(ep, UB, idx, BR);
}

int32_t CubieCube::getURtoDF(int16_t idx1, int16_t idx2) {
    CubieCube a;
    CubieCube b;
    a.setURtoUL(idx1);
    b.setUBtoDF(idx2);
    // Only the first eight positions are merged. For indices below 56 * 6 = 336 all three edges of
    // each group lie there.
    for (int i = 0; i < 8; ++i) {
        if (a.ep[i] != BR) {
            // Both groups claim the same position, so no cube has this pair of coordinates.
            if (b.ep[i] != BR) return -1;
            b.ep[i] = a.ep[i];
        }
    }
    return b.getURtoDF();
}

int32_t CubieCube::getURFtoDLB() const {
    return permutationRank(cp);
}
void CubieCube::setURFtoDLB(int32_t idx) {
    setPermutationRank(cp, idx);
}
int32_t CubieCube::getURtoBR() const {
    return permutationRank(ep);
}
void CubieCube::setURtoBR(int32_t idx) {
    setPermutationRank(ep, idx);
}

int CubieCube::verify() const {
    std::array<int, N_EDGE> edgeCount{};
    for (Edge e : ep) {
        // The range check must precede the count, since the piece value is used as an array index.
        if (e < UR || e > BR) return -2;
        ++edgeCount[e];
    }
    for (int count : edgeCount)
        if (count != 1) return -2;
    int sum = 0;
    for (uint8_t o : eo) sum += o;
    if (sum % 2 != 0) return -3;
    std::array<int, N_CORNER> cornerCount{};
    for (Corner c : cp) {
        if (c < URF || c > DRB) return -4;
        ++cornerCount[c];
    }
    for (int count : cornerCount)
        if (count != 1) return -4;
    sum = 0;
    for (uint8_t o : co) sum += o;
    if (sum % 3 != 0) return -5;
    // A quarter turn cycles four corners and four edges, changing both parities together, so
    // unequal parities cannot be reached by turns. Both permutations have been checked by now.
    if (edgeParity() != cornerParity()) return -6;
    return 0;
}

int32_t CubieCube::Cnk(int n, int k) {
    // The coordinates rely on this 0 for pieces at the lowest positions, where n < k.
    if (n < k || k < 0) return 0;
    if (k > n / 2) k = n - k;
    int64_t s = 1;
    // Multiplying before dividing keeps every step exact, as s is itself a binomial after each
    // pass: C(5, 3) becomes C(5, 2), with steps 5 and 5 * 4 / 2 = 10.
    for (int i = 1; i <= k; ++i, --n) s = s * n / i;
    return static_cast<int32_t>(s);
}

}  // namespace Classic
