/*
 * Holds a 4x4x4 as wings, centres and corners and converts it from and to stickers, to a 3x3x3
 * string and to a written move sequence. move() only appends to the buffer; each getter replays
 * the moves its own model has not seen, so the three models may lag by different amounts and must
 * be read through the getters. getMoveString also depends on sym, length1 and add1, which must be
 * set before the call.
 */
#include "engines/threephase/full_cube.h"

#include <vector>

#include "engines/threephase/center1.h"
#include "engines/threephase/errors.h"
#include "engines/threephase/moves.h"

namespace ThreePhase {

const std::array<int, 24> FullCube::centerFacelet = {
    5, 6, 10, 9, 53, 54, 58, 57, 37, 38, 42, 41, 85, 86, 90, 89, 21, 22, 26, 25, 69, 70, 74, 73};

// The pairs are ordered: wing 0 is U then F, wing 12 is F then U. All 24 ordered colour pairs
// differ, so two colours name at most one wing. A sticker number shifted right by 4 gives its
// face, as 33 >> 4 = 2 (F).
const std::array<std::array<int, 2>, 24> FullCube::edgeFacelet = {{
    {13, 33}, {4, 65},  {2, 81},  {11, 17}, {61, 94}, {52, 78}, {50, 46}, {59, 30},
    {75, 40}, {68, 87}, {27, 88}, {20, 39}, {34, 14}, {66, 8},  {82, 1},  {18, 7},
    {93, 62}, {77, 56}, {45, 49}, {29, 55}, {36, 71}, {91, 72}, {84, 23}, {43, 24},
}};

const std::array<std::array<int, 3>, 8> FullCube::cornerFacelet = {{
    {15, 16, 35},
    {12, 32, 67},
    {0, 64, 83},
    {3, 80, 19},
    {51, 47, 28},
    {48, 79, 44},
    {60, 95, 76},
    {63, 31, 92},
}};

const std::array<int, 9> FullCube::move2rot = {35, 1, 34, 2, 4, 6, 22, 5, 19};

FullCube::FullCube(const std::array<int, 96>& f) {
    for (int i = 0; i < 24; i++) center_.ct[i] = static_cast<int8_t>(f[centerFacelet[i]]);
    for (int i = 0; i < 24; i++)
        for (int j = 0; j < 24; j++)
            if (f[edgeFacelet[i][0]] == edgeFacelet[j][0] >> 4 &&
                f[edgeFacelet[i][1]] == edgeFacelet[j][1] >> 4)
                edge_.ep[i] = static_cast<int8_t>(j);
    for (int i = 0; i < 8; i++) {
        // o becomes the slot that shows U or D. With F, U, R in the slots of position 0, o = 1, c1
        // = 1 and c2 = 2, which selects corner 0 with twist 1. Without such a sticker o ends at 3,
        // which the remainders below treat as 0.
        int o = 0;
        while (o < 3 && f[cornerFacelet[i][o]] != 0 && f[cornerFacelet[i][o]] != 3) o++;
        const int c1 = f[cornerFacelet[i][(o + 1) % 3]];
        const int c2 = f[cornerFacelet[i][(o + 2) % 3]];
        for (int j = 0; j < 8; j++) {
            // Two colours are enough here: the ordered pair after the U or D slot is different for
            // each of the eight corners.
            if (c1 == cornerFacelet[j][1] >> 4 && c2 == cornerFacelet[j][2] >> 4) {
                corner_.cp[i] = static_cast<int8_t>(j);
                corner_.co[i] = static_cast<int8_t>(o % 3);
                break;
            }
        }
    }
}

void FullCube::move(int m) {
    if (m < 0 || m >= 36) throw InvalidCube("move number out of range: " + std::to_string(m));
    if (moveLength_ >= MAX_MOVES) throw NotFound("the move buffer is full");
    moveBuffer_[moveLength_++] = static_cast<uint8_t>(m);
}

EdgeCube& FullCube::getEdge() {
    while (edgeAvail_ < moveLength_) edge_.move(moveBuffer_[edgeAvail_++]);
    return edge_;
}

CenterCube& FullCube::getCenter() {
    while (centerAvail_ < moveLength_) center_.move(moveBuffer_[centerAvail_++]);
    return center_;
}

// A wide turn moves the corners as its outer turn does, so the remainder maps 19 (Uw2) to 1 (U2).
CornerCube& FullCube::getCorner() {
    while (cornerAvail_ < moveLength_) corner_.move(moveBuffer_[cornerAvail_++] % 18);
    return corner_;
}

std::string FullCube::to333Facelet() {
    std::string facelet(54, '?');
    getEdge().fill333Facelet(facelet.data());
    getCenter().fill333Facelet(facelet.data());
    getCorner().fill333Facelet(facelet.data());
    return facelet;
}

std::string FullCube::to444Facelet() {
    std::string f(96, '?');
    const auto letter = [](int c) { return (c >= 0 && c < 6) ? Moves::cube333Color[c] : '?'; };
    const CenterCube& ct = getCenter();
    for (int i = 0; i < 24; i++) f[centerFacelet[i]] = letter(ct.ct[i]);
    const EdgeCube& e = getEdge();
    for (int i = 0; i < 24; i++) {
        const int j = e.ep[i];
        if (j < 0 || j >= 24) continue;
        f[edgeFacelet[i][0]] = Moves::cube333Color[edgeFacelet[j][0] >> 4];
        f[edgeFacelet[i][1]] = Moves::cube333Color[edgeFacelet[j][1] >> 4];
    }
    const CornerCube& c = getCorner();
    for (int i = 0; i < 8; i++) {
        const int j = c.cp[i], o = c.co[i];
        if (j < 0 || j >= 8 || o < 0 || o > 2) continue;
        for (int n = 0; n < 3; n++)
            f[cornerFacelet[i][(n + o) % 3]] = Moves::cube333Color[cornerFacelet[j][n] >> 4];
    }
    return f;
}

std::string FullCube::getMoveString(bool inverse, bool rotation) {
    std::vector<int> moves;
    int s = sym;
    for (int i = 0; i < moveLength_; i++) {
        const int m = moveBuffer_[i];
        if (i < length1) {
            moves.push_back(m);
            continue;
        }
        // With add1 the two moves right after the first length1 are left out of the text, although
        // the piece models still replay them.
        if (add1 && i < length1 + 2) continue;
        const int mm = Center1::symmove[s][m];
        if (mm < Moves::dx1) {
            moves.push_back(mm);
        } else {
            // Dw, Lw and Bw turns are written as the opposite wide turn plus a rotation: 28 (Dw2)
            // becomes 19 (Uw2). s takes up that rotation so that later moves are renamed to match.
            moves.push_back(mm - 9);
            s = Center1::symmult[s][move2rot[mm - Moves::dx1]];
        }
    }
    const int solvedSym = Center1::getSolvedSym(getCenter());
    if (solvedSym < 0) throw NotFound("the centres are not solved");
    int f = Center1::symmult[Center1::syminv[s]][solvedSym];
    std::string out;
    if (!inverse) {
        for (int m : moves) out.append(Moves::move2str[m]).push_back(' ');
        if (rotation) out += Center1::rot2str[f];
        return out;
    }
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        // Keeps the group and exchanges powers 0 and 2: 3 (R) gives 3 + 2 - 0 = 5 (R'), while 4
        // (R2) stays 4.
        const int inv = *it / 3 * 3 + 2 - *it % 3;
        const int mm = Center1::symmove[f][inv];
        if (mm < Moves::dx1) {
            out.append(Moves::move2str[mm]).push_back(' ');
        } else {
            out.append(Moves::move2str[mm - 9]).push_back(' ');
            f = Center1::symmult[f][move2rot[mm - Moves::dx1]];
        }
    }
    if (rotation) out.append(Center1::rot2str[Center1::syminv[f]]).push_back(' ');
    return out;
}

}  // namespace ThreePhase
