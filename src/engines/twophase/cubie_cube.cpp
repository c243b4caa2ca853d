/*
 * Treats a cube as arrays of packed piece entries, multiplies, inverts and conjugates them, and
 * converts them to and from integer coordinates. initSym has to run first: it builds the move
 * cubes, then the 16 symmetries with their product tables, on which conjugation depends. The three
 * class builders then group raw coordinates that conjugation turns into each other, and the
 * sym-coordinate getters look their results up in those shared static tables.
 */
#include "engines/twophase/cubie_cube.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engines/twophase/util.h"

namespace TwoPhase {

std::array<CubieCube, 16> CubieCube::CubeSym;
// Entry 3 * face + p is the face turned by p + 1 quarter turns, so entry 4 is R2.
std::array<CubieCube, 18> CubieCube::moveCube;
CubieCube CubieCube::urf1;
CubieCube CubieCube::urf2;

const uint8_t CubieCube::urfMove[6][18] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
    {6, 7, 8, 0, 1, 2, 3, 4, 5, 15, 16, 17, 9, 10, 11, 12, 13, 14},
    {3, 4, 5, 6, 7, 8, 0, 1, 2, 12, 13, 14, 15, 16, 17, 9, 10, 11},
    {2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 17, 16, 15},
    {8, 7, 6, 2, 1, 0, 5, 4, 3, 17, 16, 15, 11, 10, 9, 14, 13, 12},
    {5, 4, 3, 8, 7, 6, 2, 1, 0, 14, 13, 12, 17, 16, 15, 11, 10, 9},
};

CubieCube::CubieCube(int cperm, int twist, int eperm, int flip) {
    setCPerm(cperm);
    setTwist(twist);
    Util::setNPerm(ea, eperm, 12, true);
    setFlip(flip);
}

void CubieCube::CornMult(const CubieCube& a, const CubieCube& b, CubieCube& prod) {
    std::array<int8_t, 8> out;
    for (int corn = 0; corn < 8; corn++) {
        int from = a.ca[b.ca[corn] & 7];
        int ori = ((from >> 3) + (b.ca[corn] >> 3)) % 3;
        out[corn] = static_cast<int8_t>((from & 7) | ori << 3);
    }
    prod.ca = out;
}

// Twist fields 0..2 are regular, 3..5 mirrored; a mirrored factor reverses the sense of the
// other's twist.
void CubieCube::CornMultFull(const CubieCube& a, const CubieCube& b, CubieCube& prod) {
    // The times helper in buildSymmetries passes the same cube as a and prod, so the result is
    // gathered apart before it is stored.
    std::array<int8_t, 8> out;
    for (int corn = 0; corn < 8; corn++) {
        int from = a.ca[b.ca[corn] & 7];
        int oa = from >> 3;
        int ob = b.ca[corn] >> 3;
        int ori;
        if (oa < 3 && ob < 3) {
            ori = (oa + ob) % 3;
        } else if (oa < 3) {
            // The sum lies in 3..7 and has to stay mirrored: 2 + 5 = 7 becomes 4.
            ori = oa + ob;
            if (ori >= 6) ori -= 3;
        } else if (ob < 3) {
            // The difference lies in 1..5 and must end up mirrored as well: 3 - 2 = 1 becomes 4.
            ori = oa - ob;
            if (ori < 3) ori += 3;
        } else {
            // Two mirrors cancel, so the result is regular: 3 - 5 = -2 becomes 1.
            ori = oa - ob;
            if (ori < 0) ori += 3;
        }
        out[corn] = static_cast<int8_t>((from & 7) | ori << 3);
    }
    prod.ca = out;
}

void CubieCube::EdgeMult(const CubieCube& a, const CubieCube& b, CubieCube& prod) {
    std::array<int8_t, 12> out;
    for (int ed = 0; ed < 12; ed++)
        out[ed] = static_cast<int8_t>(a.ea[b.ea[ed] >> 1] ^ (b.ea[ed] & 1));
    prod.ea = out;
}

void CubieCube::CornConjugate(const CubieCube& a, int idx, CubieCube& b) {
    // SymMultInv[0][idx] is the symmetry whose product with idx is the identity, number 0, hence
    // the inverse.
    const CubieCube& sinv = CubeSym[SymMultInv[0][idx]];
    const CubieCube& s = CubeSym[idx];
    for (int corn = 0; corn < 8; corn++) {
        int mid = a.ca[s.ca[corn] & 7];
        int outer = sinv.ca[mid & 7];
        int oriB = mid >> 3;
        // The symmetries carry no twist of their own, only the mirror mark 3. A mirrored frame
        // reverses the sense, so twist 1 becomes 2 and 0 stays 0.
        int ori = (outer >> 3) < 3 ? oriB : (3 - oriB) % 3;
        b.ca[corn] = static_cast<int8_t>((outer & 7) | ori << 3);
    }
}

void CubieCube::EdgeConjugate(const CubieCube& a, int idx, CubieCube& b) {
    const CubieCube& sinv = CubeSym[SymMultInv[0][idx]];
    const CubieCube& s = CubeSym[idx];
    for (int ed = 0; ed < 12; ed++) {
        int mid = a.ea[s.ea[ed] >> 1];
        b.ea[ed] = static_cast<int8_t>(sinv.ea[mid >> 1] ^ (mid & 1) ^ (s.ea[ed] & 1));
    }
}

void CubieCube::invCubieCube() {
    CubieCube t;
    for (int edge = 0; edge < 12; edge++)
        t.ea[ea[edge] >> 1] = static_cast<int8_t>(edge << 1 | (ea[edge] & 1));
    for (int corn = 0; corn < 8; corn++) {
        int ori = ca[corn] >> 3;
        // The inverse twist undoes the original, so 1 becomes 2; this holds for regular corners
        // only.
        t.ca[ca[corn] & 7] = static_cast<int8_t>(corn | ((3 - ori) % 3) << 3);
    }
    *this = t;
}

void CubieCube::URFConjugate() {
    CubieCube t;
    CornMult(urf2, *this, t);
    CornMult(t, urf1, *this);
    EdgeMult(urf2, *this, t);
    EdgeMult(t, urf1, *this);
}

// The eighth twist is left out because the twists of a solvable cube sum to a multiple of 3; seven
// base-3 digits give 0..2186.
int CubieCube::getTwist() const {
    int idx = 0;
    for (int i = 0; i < 7; i++) idx = idx * 3 + (ca[i] >> 3);
    return idx;
}

void CubieCube::setTwist(int idx) {
    int sum = 0;
    for (int i = 6; i >= 0; i--) {
        int t = idx % 3;
        sum += t;
        ca[i] = static_cast<int8_t>((ca[i] & 7) | t << 3);
        idx /= 3;
    }
    // The sum is at most 14, so 15 - sum stays positive. A sum of 4 gives 11 % 3 = 2, and the
    // total of 6 is divisible by 3.
    ca[7] = static_cast<int8_t>((ca[7] & 7) | ((15 - sum) % 3) << 3);
}

int CubieCube::getFlip() const {
    int idx = 0;
    for (int i = 0; i < 11; i++) idx = idx << 1 | (ea[i] & 1);
    return idx;
}

void CubieCube::setFlip(int idx) {
    int parity = 0;
    for (int i = 10; i >= 0; i--) {
        int f = idx & 1;
        parity ^= f;
        ea[i] = static_cast<int8_t>((ea[i] & ~1) | f);
        idx >>= 1;
    }
    // Keeps the number of flipped edges even, which is why getFlip needs only eleven bits.
    ea[11] = static_cast<int8_t>((ea[11] & ~1) | parity);
}

int CubieCube::getUDSlice() const {
    return 494 - Util::getComb(ea, 8, true);
}
void CubieCube::setUDSlice(int idx) {
    Util::setComb(ea, 494 - idx, 8, true);
}
int CubieCube::getCPerm() const {
    return Util::getNPerm(ca, 8, false);
}
void CubieCube::setCPerm(int idx) {
    Util::setNPerm(ca, idx, 8, false);
}
int CubieCube::getEPerm() const {
    return Util::getNPerm(ea, 8, true);
}
void CubieCube::setEPerm(int idx) {
    Util::setNPerm(ea, idx, 8, true);
}
int CubieCube::getMPerm() const {
    // The last four positions have 4! = 24 orders, and the remainder drops the order of the first
    // eight.
    return Util::getNPerm(ea, 12, true) % 24;
}
void CubieCube::setMPerm(int idx) {
    Util::setNPerm(ea, idx, 12, true);
}
int CubieCube::getCComb() const {
    return Util::getComb(ca, 0, false);
}
void CubieCube::setCComb(int idx) {
    Util::setComb(ca, idx, 0, false);
}

int CubieCube::getFlipSym() const {
    return FlipR2S[getFlip()];
}
int CubieCube::getTwistSym() const {
    return TwistR2S[getTwist()];
}
int CubieCube::getEPermSym() const {
    return EPermR2S[getEPerm()];
}
int CubieCube::getCPermSym() const {
    // Corners share the edge class table, but symmetries 4 to 11 are numbered differently for
    // them: ESym2CSym turns 5 into 6 and leaves 2 alone.
    return ESym2CSym(EPermR2S[getCPerm()]);
}

int CubieCube::getPermSymInv(int idx, int sym, bool isCorner) {
    int r = PermInvEdgeSym[idx];
    if (isCorner) r = ESym2CSym(r);
    return (r & 0xfff0) | SymMult[r & 0xf][sym];
}

uint64_t CubieCube::selfSymmetry() const {
    CubieCube c = *this;
    CubieCube d;
    const int cperm = c.getCPermSym() >> 4;
    uint64_t sym = 0;
    for (int r = 0; r < 6; r++) {
        // Conjugation cannot leave a class, so a version in another class is skipped. When initSym
        // gets here the class table is still zero, so each version passes and the full comparisons
        // below decide alone.
        if ((c.getCPermSym() >> 4) == cperm) {
            for (int s = 0; s < 16; s++) {
                CornConjugate(c, s, d);
                if (d.ca != ca) continue;
                EdgeConjugate(c, s, d);
                // Versions 3 to 5 are inverted, and their matches all fall on bit 48; version 2
                // with symmetry 15 still gets its own bit, 47.
                if (d.ea == ea) sym |= uint64_t{1} << std::min(r << 4 | s, 48);
            }
        }
        c.URFConjugate();
        if (r % 3 == 2) c.invCubieCube();
    }
    return sym;
}

int CubieCube::verify() const {
    int edgeMask = 0, flipSum = 0;
    for (int e = 0; e < 12; e++) {
        int piece = ea[e] >> 1;
        // Has to come before the shift below, which is undefined for a negative count.
        if (piece < 0 || piece > 11) return -2;
        edgeMask |= 1 << piece;
        flipSum ^= ea[e] & 1;
    }
    if (edgeMask != 0xfff) return -2;
    if (flipSum != 0) return -3;
    int cornMask = 0, twistSum = 0;
    for (int c = 0; c < 8; c++) {
        cornMask |= 1 << (ca[c] & 7);
        int t = ca[c] >> 3;
        if (t < 0 || t > 2) return -5;
        twistSum += t;
    }
    if (cornMask != 0xff) return -4;
    if (twistSum % 3 != 0) return -5;
    // A quarter turn is a 4-cycle of corners and a 4-cycle of edges, so both parities change
    // together. The ranks are taken only after both permutations have proved complete.
    if (Util::getNParity(Util::getNPerm(ea, 12, true), 12) != Util::getNParity(getCPerm(), 8))
        return -6;
    return 0;
}

namespace {

// The six quarter turns U R F D L B as piece permutations with twists and flips.
struct BasicMove {
    int cp[8], co[8], ep[12], eo[12];
};
constexpr BasicMove basicMoves[6] = {
    {{3, 0, 1, 2, 4, 5, 6, 7}, {}, {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
    {{4, 1, 2, 0, 7, 5, 6, 3},
     {2, 0, 0, 1, 1, 0, 0, 2},
     {8, 1, 2, 3, 11, 5, 6, 7, 4, 9, 10, 0},
     {}},
    {{1, 5, 2, 3, 0, 4, 6, 7},
     {1, 2, 0, 0, 2, 1, 0, 0},
     {0, 9, 2, 3, 4, 8, 6, 7, 1, 5, 10, 11},
     {0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0}},
    {{0, 1, 2, 3, 5, 6, 7, 4}, {}, {0, 1, 2, 3, 5, 6, 7, 4, 8, 9, 10, 11}, {}},
    {{0, 2, 6, 3, 4, 1, 5, 7},
     {0, 1, 2, 0, 0, 2, 1, 0},
     {0, 1, 10, 3, 4, 5, 9, 7, 8, 2, 6, 11},
     {}},
    {{0, 1, 3, 7, 4, 5, 2, 6},
     {0, 0, 1, 2, 0, 0, 2, 1},
     {0, 1, 2, 11, 4, 5, 6, 10, 8, 9, 3, 7},
     {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1}},
};

void buildMoveCubes() {
    for (int face = 0; face < 6; face++) {
        CubieCube& q = CubieCube::moveCube[3 * face];
        const BasicMove& b = basicMoves[face];
        for (int i = 0; i < 8; i++) q.ca[i] = static_cast<int8_t>(b.cp[i] | b.co[i] << 3);
        for (int i = 0; i < 12; i++) q.ea[i] = static_cast<int8_t>(b.ep[i] << 1 | b.eo[i]);
        for (int p = 0; p < 2; p++) {
            CubieCube& next = CubieCube::moveCube[3 * face + p + 1];
            CubieCube::CornMult(CubieCube::moveCube[3 * face + p], q, next);
            CubieCube::EdgeMult(CubieCube::moveCube[3 * face + p], q, next);
        }
    }
}

void buildSymmetries() {
    CubieCube c;
    const CubieCube f2(28783, 0, 259268407, 0);
    const CubieCube u4(15138, 0, 119765538, 7);
    CubieCube lr2(5167, 0, 83473207, 0);
    // The constructor makes regular corners, so the mirror mark, twist field 3, is added by hand.
    for (auto& corner : lr2.ca) corner = static_cast<int8_t>(corner | 3 << 3);
    auto times = [&c](const CubieCube& s) {
        CubieCube::CornMultFull(c, s, c);
        CubieCube::EdgeMult(c, s, c);
    };
    // The low two bits of i count the factors u4, bit 2 stands for lr2 and bit 3 for f2. Entry 0
    // is the identity, and even entries hold an even power of u4.
    for (int i = 0; i < 16; i++) {
        CubieCube::CubeSym[i] = c;
        times(u4);
        if (i % 4 == 3) times(lr2);
        if (i % 8 == 7) times(f2);
    }
    for (int i = 0; i < 16; i++) {
        for (int j = 0; j < 16; j++) {
            CubieCube::CornMultFull(CubieCube::CubeSym[i], CubieCube::CubeSym[j], c);
            int k = 0;
            while (k < 16 && CubieCube::CubeSym[k].ca != c.ca) k++;
            if (k == 16) throw std::logic_error("TwoPhase: the symmetries do not form a group");
            CubieCube::SymMult[i][j] = static_cast<uint8_t>(k);
            // Stored so that SymMultInv[k][j] answers which i satisfies i * j = k. The search
            // above compares corners only, as they already tell the symmetries apart.
            CubieCube::SymMultInv[k][j] = static_cast<uint8_t>(i);
        }
    }
    for (int j = 0; j < 18; j++) {
        for (int s = 0; s < 16; s++) {
            // Conjugating by the inverse of s makes SymMove[s][j] the move S * j * S^-1; this
            // needs the complete SymMultInv from the loop above.
            CubieCube::CornConjugate(CubieCube::moveCube[j], CubieCube::SymMultInv[0][s], c);
            int m = 0;
            while (m < 18 && CubieCube::moveCube[m].ca != c.ca) m++;
            if (m == 18) throw std::logic_error("TwoPhase: a conjugated move is not a move");
            CubieCube::SymMove[s][j] = static_cast<uint8_t>(m);
            CubieCube::SymMoveUD[s][Util::std2ud[j]] = static_cast<uint8_t>(Util::std2ud[m]);
            if (s % 2 == 0) CubieCube::Sym8Move[j << 3 | s >> 1] = static_cast<uint8_t>(m);
        }
    }
    for (int s = 0; s < 8; s++) {
        for (int m = 0; m < 18; m++) {
            CubieCube::Sym8MoveRow[s][m] = CubieCube::Sym8Move[m << 3 | s];
            CubieCube::Sym8ConjMoveRow[s][m] =
                CubieCube::Sym8Move[CubieCube::SymMove[3][m] << 3 | s];
        }
    }
}

void buildFirstMoveSym() {
    for (int i = 0; i < 18; i++) {
        CubieCube::moveCubeSym[i] = CubieCube::moveCube[i].selfSymmetry();
        int j = i;
        for (int s = 0; s < 48; s++) {
            // A bit marks a move that this symmetry turns into a lower-numbered one, so the lowest
            // of a set of equivalent moves stays unmarked. After each 16 symmetries j goes through
            // urfMove once more, while the comparison stays with the original i.
            if (CubieCube::SymMove[s % 16][j] < i) CubieCube::firstMoveSym[s] |= 1 << i;
            if (s % 16 == 15) j = CubieCube::urfMove[2][j];
        }
    }
}

// Walks the raw values in order; an unclassed value opens a class and classes every
// conjugate of itself.
template <class Set, class Get>
int initSym2Raw(int nRaw, uint16_t* sym2raw, uint16_t* raw2sym, uint16_t* symState, int symInc,
                bool isEdge, Set set, Get get, uint16_t* s2rf) {
    CubieCube c, d;
    std::fill(raw2sym, raw2sym + nRaw, 0);
    int count = 0;
    for (int i = 0; i < nRaw; i++) {
        // Zero can mean unclassed because only class 0 with symmetry 0 encodes to it, and only raw
        // value 0, which is visited first, can get that code.
        if (raw2sym[i] != 0) continue;
        set(c, i);
        symState[count] = 0;
        for (int s = 0; s < 16; s += symInc) {
            if (isEdge)
                CubieCube::EdgeConjugate(c, s, d);
            else
                CubieCube::CornConjugate(c, s, d);
            int idx = get(d);
            if (s2rf) s2rf[count << 3 | s >> 1] = static_cast<uint16_t>(idx);
            if (idx == i) symState[count] |= static_cast<uint16_t>(1 << (s / symInc));
            // For symInc 2 the division yields class << 3 | s / 2: class 5 with s = 6 gives 86 / 2
            // = 43. A value reached by several symmetries keeps the last one.
            raw2sym[idx] = static_cast<uint16_t>((count << 4 | s) / symInc);
        }
        sym2raw[count++] = static_cast<uint16_t>(i);
    }
    return count;
}

void expectCount(int got, int want, const char* what) {
    if (got != want)
        throw std::logic_error(std::string("TwoPhase: ") + what + " has " + std::to_string(got) +
                               " classes, expected " + std::to_string(want));
}

}  // namespace

void CubieCube::initSym() {
    static std::once_flag once;
    std::call_once(once, [] {
        buildMoveCubes();
        buildSymmetries();
        urf1 = CubieCube(2531, 1373, 67026819, 1367);
        urf2 = CubieCube(2089, 1906, 322752913, 2040);
        // Comes last because it uses the move cubes, the symmetries and both urf cubes.
        buildFirstMoveSym();
    });
}

void CubieCube::initFlipSym2Raw() {
    // Odd symmetries contain an odd power of u4, which flips four edges; the conjugated flip would
    // then depend on the edge permutation too. Hence the step of 2.
    int n = initSym2Raw(
        2048, FlipS2R, FlipR2S, SymStateFlip, 2, true, [](CubieCube& c, int i) { c.setFlip(i); },
        [](const CubieCube& d) { return d.getFlip(); }, FlipS2RF);
    expectCount(n, 336, "flip");
}

void CubieCube::initTwistSym2Raw() {
    int n = initSym2Raw(
        2187, TwistS2R, TwistR2S, SymStateTwist, 2, false,
        [](CubieCube& c, int i) { c.setTwist(i); }, [](const CubieCube& d) { return d.getTwist(); },
        nullptr);
    expectCount(n, 324, "twist");
}

void CubieCube::initPermSym2Raw() {
    int n = initSym2Raw(
        40320, EPermS2R, EPermR2S, SymStatePerm, 1, true,
        [](CubieCube& c, int i) { c.setEPerm(i); }, [](const CubieCube& d) { return d.getEPerm(); },
        nullptr);
    expectCount(n, 2768, "permutation");
    for (int i = 0; i < 2768; i++) {
        CubieCube cc;
        cc.setEPerm(EPermS2R[i]);
        // Same layout as the index of CCombPMove, combination plus 70 times parity, so that
        // EPermCCombPIndex can use it directly as a row of CCombPConj.
        Perm2CombP[i] = static_cast<uint8_t>(Util::getComb(cc.ea, 0, true) +
                                             Util::getNParity(EPermS2R[i], 8) * 70);
        cc.invCubieCube();
        PermInvEdgeSym[i] = static_cast<uint16_t>(cc.getEPermSym());
    }
    for (int i = 0; i < 24; i++) {
        CubieCube cc;
        cc.setMPerm(i);
        cc.invCubieCube();
        MPermInv[i] = static_cast<uint8_t>(cc.getMPerm());
    }
}

}  // namespace TwoPhase
