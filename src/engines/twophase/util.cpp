/*
 * Converts between packed cubie arrays and the numbers or facelets that stand for them. The rank
 * functions see pieces only through getVal and setVal, so twist and flip bits do not affect a rank
 * and survive its inverse. The two facelet conversions share the tables at the top, whose rows
 * must keep matching sticker orders.
 */
#include "engines/twophase/util.h"

#include "engines/twophase/cubie_cube.h"

namespace TwoPhase::Util {
namespace {

// Facelet of each corner place, U/D sticker first, then clockwise.
constexpr int cornerFacelet[8][3] = {{8, 9, 20},   {6, 18, 38},  {0, 36, 47},  {2, 45, 11},
                                     {29, 26, 15}, {27, 44, 24}, {33, 53, 42}, {35, 17, 51}};
// Sticker order matches edgeColor: an unflipped piece shows its first colour on the first facelet
// listed.
constexpr int edgeFacelet[12][2] = {{5, 10},  {7, 19},  {3, 37},  {1, 46},  {32, 16}, {28, 25},
                                    {30, 43}, {34, 52}, {23, 12}, {21, 41}, {50, 39}, {48, 14}};
// Same order as the facelet blocks, so facelet / 9 is the number of its face.
enum Color { U, R, F, D, L, B };
constexpr int cornerColor[8][3] = {{U, R, F}, {U, F, L}, {U, L, B}, {U, B, R},
                                   {D, F, R}, {D, L, F}, {D, B, L}, {D, R, B}};
constexpr int edgeColor[12][2] = {{U, R}, {U, F}, {U, L}, {U, B}, {D, R}, {D, F},
                                  {D, L}, {D, B}, {F, R}, {F, L}, {B, L}, {B, R}};
constexpr char colorLetter[] = "URFDLB";

}  // namespace

// Counts the smaller pieces to the right of each place and joins the counts in a mixed base.
// Pieces 2 0 1 give counts 2 and 0, so the rank is 2 * 2 + 0 = 4.
int getNPerm(std::span<const int8_t> arr, int n, bool isEdge) {
    int idx = 0;
    for (int i = 0; i < n - 1; i++) {
        int v = getVal(arr[i], isEdge);
        int smaller = 0;
        for (int j = i + 1; j < n; j++)
            if (getVal(arr[j], isEdge) < v) smaller++;
        idx = idx * (n - i) + smaller;
    }
    return idx;
}

void setNPerm(std::span<int8_t> arr, int idx, int n, bool isEdge) {
    int digits[12] = {};
    for (int p = 1; p <= n; p++) {  // digit of place n - p has base p
        digits[n - p] = idx % p;
        idx /= p;
    }
    // Pieces not yet placed, in ascending order; each digit picks one and the gap is closed. Rank
    // 4 with n = 3 has digits 2 0 0, which yields 2 0 1.
    int left[12];
    for (int i = 0; i < n; i++) left[i] = i;
    int count = n;
    for (int i = 0; i < n; i++) {
        int d = digits[i];
        arr[i] = setVal(arr[i], left[d], isEdge);
        for (int j = d; j < count - 1; j++) left[j] = left[j + 1];
        count--;
    }
}

int getComb(std::span<const int8_t> arr, int mask, bool isEdge) {
    int idxC = 0, r = 4;
    for (int i = static_cast<int>(arr.size()) - 1; i >= 0; i--)
        if ((getVal(arr[i], isEdge) & 0xc) == mask) idxC += Cnk[i][r--];
    return idxC;
}

void setComb(std::span<int8_t> arr, int idxC, int mask, bool isEdge) {
    const int end = static_cast<int>(arr.size()) - 1;
    int r = 4, fill = end;
    for (int i = end; i >= 0; i--) {
        if (idxC >= Cnk[i][r]) {
            idxC -= Cnk[i][r--];
            arr[i] = setVal(arr[i], r | mask, isEdge);
        } else {
            // The other places take the remaining pieces in descending order, jumping over the
            // four that belong to the mask.
            if ((fill & 0xc) == mask) fill -= 4;
            arr[i] = setVal(arr[i], fill--, isEdge);
        }
    }
}

// The digits of the rank count inversions, so the parity of their sum is that of the permutation.
// Rank 4 with n = 3 has digits 0 and 2, hence even.
int getNParity(int idx, int n) {
    int p = 0;
    for (int i = n - 2; i >= 0; i--) {
        p ^= idx % (n - i);
        idx /= n - i;
    }
    return p & 1;
}

void toCubieCube(std::span<const int8_t, 54> f, CubieCube& ccRet) {
    ccRet.ca.fill(0);
    ccRet.ea.fill(0);
    for (int i = 0; i < 8; i++) {
        int ori = 0;
        while (ori < 3 && f[cornerFacelet[i][ori]] != U && f[cornerFacelet[i][ori]] != D) ori++;
        // When no U or D sticker was found, ori is 3 and the remainders make it act as 0.
        int col1 = f[cornerFacelet[i][(ori + 1) % 3]];
        int col2 = f[cornerFacelet[i][(ori + 2) % 3]];
        for (int j = 0; j < 8; j++) {
            // The clockwise order of the side colours tells the layers apart: R, F is the U corner
            // and F, R the D corner.
            if (col1 == cornerColor[j][1] && col2 == cornerColor[j][2]) {
                ccRet.ca[i] = static_cast<int8_t>(ori % 3 << 3 | j);
                break;
            }
        }
    }
    for (int i = 0; i < 12; i++) {
        for (int j = 0; j < 12; j++) {
            if (f[edgeFacelet[i][0]] == edgeColor[j][0] &&
                f[edgeFacelet[i][1]] == edgeColor[j][1]) {
                ccRet.ea[i] = static_cast<int8_t>(j << 1);
                break;
            }
            if (f[edgeFacelet[i][0]] == edgeColor[j][1] &&
                f[edgeFacelet[i][1]] == edgeColor[j][0]) {
                ccRet.ea[i] = static_cast<int8_t>(j << 1 | 1);
                break;
            }
        }
    }
}

std::string toFaceCube(const CubieCube& cc) {
    std::string f(54, ' ');
    for (int i = 0; i < 6; i++) f[9 * i + 4] = colorLetter[i];
    for (int c = 0; c < 8; c++) {
        int j = cc.ca[c] & 7;
        // Twist is the place of the U/D sticker, as toCubieCube stores it.
        int ori = (cc.ca[c] >> 3 & 3) % 3;
        for (int n = 0; n < 3; n++)
            f[cornerFacelet[c][(n + ori) % 3]] = colorLetter[cornerColor[j][n]];
    }
    for (int e = 0; e < 12; e++) {
        int j = cc.ea[e] >> 1;
        // An entry outside the 12 edges leaves its two facelets blank.
        if (j < 0 || j > 11) continue;
        int ori = cc.ea[e] & 1;
        for (int n = 0; n < 2; n++) f[edgeFacelet[e][(n + ori) % 2]] = colorLetter[edgeColor[j][n]];
    }
    return f;
}

}  // namespace TwoPhase::Util
