#include "engines/classic/search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "engines/classic/coord_cube.h"
#include "engines/classic/cubie_cube.h"
#include "engines/classic/face_cube.h"

namespace Classic {
namespace {

using Clock = std::chrono::steady_clock;

int64_t millisSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// "mm:ss.ffff"
std::string formatElapsed(Clock::time_point start) {
    const auto tenths =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count() / 100;
    const long long minutes = tenths / 600000 % 100;
    const long long seconds = tenths / 10000 % 60;
    const long long fraction = tenths % 10000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld.%04lld", minutes, seconds, fraction);
    return text;
}

// timeOut shifted left by 10, saturated (taken as 64 bits: `long` has 32 on some targets).
int64_t timeLimitMillis(int64_t timeOut) {
    constexpr int64_t maxShiftable = std::numeric_limits<int64_t>::max() >> 10;
    if (timeOut > maxShiftable) return std::numeric_limits<int64_t>::max();
    if (timeOut < -maxShiftable) return -std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(timeOut) * 1024;
}

// "Error 1" unless every byte is a colour letter, each colour appears 9 times and every centre
// shows its own face's colour (face turns never move centres).
bool readableFacelets(const std::string& facelets) {
    if (facelets.size() != N_FACELET) return false;
    std::array<int, N_COLOR> count{};
    for (char letter : facelets) {
        const auto color = colorFromLetter(letter);
        if (!color) return false;
        ++count[static_cast<int>(*color)];
    }
    for (int c : count)
        if (c != 9) return false;
    for (int face = 0; face < N_COLOR; ++face)
        if (facelets[9 * face + 4] != "URFDLB"[face]) return false;
    return true;
}

bool sameOrOppositeAfter(int previousAxis, int axis) {
    return previousAxis == axis || previousAxis - 3 == axis;
}

}  // namespace

// The search reads a bound only to learn whether it is 0 (the goal: only index 0 of each table
// holds 0) and whether it fits into the moves left. So a leaf needs no table, and a further table
// is read only while the bound still fits. The twist-flip bound is a third lower bound: it cuts
// only nodes from which no phase-1 end can be reached in the moves left, which the search would
// have left without result. Either way the search meets the same phase-1 ends in the same order.
int Search::phase1Bound(const CoordCubeTables& t, int k, int movesLeft) const {
    const auto sliceFlip = [&] {
        return CoordCube::getPruning(t.Slice_Flip_Prun, N_SLICE1 * flip[k] + slice[k]);
    };
    const auto sliceTwist = [&] {
        return CoordCube::getPruning(t.Slice_Twist_Prun, N_SLICE1 * twist[k] + slice[k]);
    };
    if (plain) return std::max(sliceFlip(), sliceTwist());
    if (flip[k] == 0 && twist[k] == 0 && slice[k] == 0) return 0;
    if (movesLeft == 0) return 1;
    int h = sliceFlip();
    if (h <= movesLeft) h = std::max<int>(h, sliceTwist());
    if (h <= movesLeft)
        h = std::max<int>(h, CoordCube::getPruning(t.Twist_Flip_Prun, N_FLIP * twist[k] + flip[k]));
    return h;
}

int Search::phase2Bound(const CoordCubeTables& t, int k, int movesLeft) const {
    const auto edges = [&] {
        return CoordCube::getPruning(t.Slice_URtoDF_Parity_Prun,
                                     (N_SLICE2 * URtoDF[k] + FRtoBR[k]) * 2 + parity[k]);
    };
    const auto corners = [&] {
        return CoordCube::getPruning(t.Slice_URFtoDLF_Parity_Prun,
                                     (N_SLICE2 * URFtoDLF[k] + FRtoBR[k]) * 2 + parity[k]);
    };
    if (plain) return std::max(edges(), corners());
    if (URFtoDLF[k] == 0 && FRtoBR[k] == 0 && parity[k] == 0 && URtoDF[k] == 0) return 0;
    if (movesLeft == 0) return 1;
    int h = edges();
    if (h <= movesLeft) h = std::max<int>(h, corners());
    return h;
}

std::string Search::solution(const std::string& facelets, std::string& info, int maxDepth,
                             long timeOut, bool useSeparator) {
    Search search;
    return search.run(facelets, info, maxDepth, timeOut, useSeparator);
}

std::string Search::solutionPlain(const std::string& facelets, std::string& info, int maxDepth,
                                  long timeOut, bool useSeparator) {
    Search search;
    search.plain = true;
    return search.run(facelets, info, maxDepth, timeOut, useSeparator);
}

std::string Search::run(const std::string& facelets, std::string& info, int maxDepth, long timeOut,
                        bool useSeparator) {
    const auto start = Clock::now();
    info = "";
    maxDepth = std::min(maxDepth, MAX_DEPTH);
    if (!readableFacelets(facelets)) return "Error 1";

    const CubieCube cc = FaceCube(facelets).toCubieCube();
    if (const int s = cc.verify(); s != 0) return "Error " + std::to_string(-s);

    const CoordCube c(cc);
    info = "[ a: " + formatElapsed(start) + " ] " +
           "[ Finished Initialiation: " + formatElapsed(start) + " ] ";
    const CoordCubeTables& t = CoordCube::tables();

    po[0] = 0;
    ax[0] = 0;
    flip[0] = c.flip;
    twist[0] = c.twist;
    parity[0] = c.parity;
    slice[0] = c.FRtoBR / 24;
    URFtoDLF[0] = c.URFtoDLF;
    FRtoBR[0] = c.FRtoBR;
    URtoUL[0] = c.URtoUL;
    UBtoDF[0] = c.UBtoDF;
    minDistPhase1[1] = 1;
    int n = 0;
    bool busy = false;
    int depthPhase1 = 1;
    int s = 0;
    const auto tStart = Clock::now();
    const int64_t limit = timeLimitMillis(timeOut);
    int64_t exhausted = 0;
    carried = 0;

    for (;;) {
        // Choose the next node: at least once, then again while busy.
        do {
            if (depthPhase1 - n > minDistPhase1[n + 1] && !busy) {
                ax[n + 1] = (ax[n] == 0 || ax[n] == 3) ? 1 : 0;
                po[n + 1] = 1;
                ++n;
            } else if (++po[n] > 3) {
                do {  // the next axis
                    if (++ax[n] > 5) {
                        // The clock is read at the first exhaustion and then every 64th.
                        if (exhausted++ % 64 == 0 && millisSince(tStart) > limit) return "Error 8";
                        if (n == 0) {
                            if (depthPhase1 >= maxDepth) return "Error 7";
                            ++depthPhase1;
                            ax[n] = 0;
                            po[n] = 1;
                            busy = false;
                            break;
                        }
                        --n;
                        busy = true;
                        break;
                    }
                    po[n] = 1;
                    busy = false;
                } while (n > 0 && sameOrOppositeAfter(ax[n - 1], ax[n]));
            } else {
                busy = false;
            }
        } while (busy);

        const int mv = 3 * ax[n] + po[n] - 1;
        flip[n + 1] = t.flip.at(flip[n], mv);
        twist[n + 1] = t.twist.at(twist[n], mv);
        slice[n + 1] = t.FRtoBR.at(24 * slice[n], mv) / 24;
        if (n < carried) carried = n;
        minDistPhase1[n + 1] = phase1Bound(t, n + 1, depthPhase1 - n - 1);

        if (minDistPhase1[n + 1] == 0 && n >= depthPhase1 - 5) {
            minDistPhase1[n + 1] = 10;  // do not step deeper below this node
            if (n == depthPhase1 - 1) {
                s = totalDepth(depthPhase1, maxDepth);
                if (s >= 0 && (s == depthPhase1 || (ax[depthPhase1 - 1] != ax[depthPhase1] &&
                                                    ax[depthPhase1 - 1] != ax[depthPhase1] + 3)))
                    break;
            }
        }
    }

    if (facelets == SOLVED_FACELETS) {
        info = "Already Solved";
        return "";
    }
    return useSeparator ? solutionToString(s, depthPhase1) : solutionToString(s);
}

int Search::totalDepth(int depthPhase1, int maxDepth) {
    const CoordCubeTables& t = CoordCube::tables();
    const int maxDepthPhase2 = std::min(10, maxDepth - depthPhase1);
    // The phase-2 coordinates along the phase-1 moves; those up to index `carried` are still
    // those of the current phase-1 sequence.
    if (plain) carried = 0;
    for (int i = carried; i < depthPhase1; ++i) {
        const int mv = 3 * ax[i] + po[i] - 1;
        URFtoDLF[i + 1] = t.URFtoDLF.at(URFtoDLF[i], mv);
        FRtoBR[i + 1] = t.FRtoBR.at(FRtoBR[i], mv);
        parity[i + 1] = parityMove[parity[i]][mv];
        URtoUL[i + 1] = t.URtoUL.at(URtoUL[i], mv);
        UBtoDF[i + 1] = t.UBtoDF.at(UBtoDF[i], mv);
    }
    carried = depthPhase1;
    // Only a cube in the phase-2 group (middle edges in the middle layer) goes further.
    if (FRtoBR[depthPhase1] >= N_SLICE2) return -1;
    const int d1 = CoordCube::getPruning(
        t.Slice_URFtoDLF_Parity_Prun,
        (N_SLICE2 * URFtoDLF[depthPhase1] + FRtoBR[depthPhase1]) * 2 + parity[depthPhase1]);
    if (d1 > maxDepthPhase2) return -1;

    if (URtoUL[depthPhase1] >= N_MERGE || UBtoDF[depthPhase1] >= N_MERGE) return -1;
    URtoDF[depthPhase1] = t.MergeURtoULandUBtoDF.at(URtoUL[depthPhase1], UBtoDF[depthPhase1]);
    if (URtoDF[depthPhase1] < 0) return -1;

    const int d2 = CoordCube::getPruning(
        t.Slice_URtoDF_Parity_Prun,
        (N_SLICE2 * URtoDF[depthPhase1] + FRtoBR[depthPhase1]) * 2 + parity[depthPhase1]);
    if (d2 > maxDepthPhase2) return -1;

    if ((minDistPhase2[depthPhase1] = std::max(d1, d2)) == 0) return depthPhase1;

    int depthPhase2 = 1;
    int n = depthPhase1;
    bool busy = false;
    po[depthPhase1] = 0;
    ax[depthPhase1] = 0;
    minDistPhase2[n + 1] = 1;

    do {
        // Choose the next node: at least once, then again while busy.
        do {
            if (depthPhase1 + depthPhase2 - n > minDistPhase2[n + 1] && !busy) {
                if (ax[n] == 0 || ax[n] == 3) {
                    ax[n + 1] = 1;
                    po[n + 1] = 2;
                } else {
                    ax[n + 1] = 0;
                    po[n + 1] = 1;
                }
                ++n;
            } else if ((ax[n] == 0 || ax[n] == 3) ? (++po[n] > 3) : ((po[n] += 2) > 3)) {
                do {  // the next axis
                    if (++ax[n] > 5) {
                        if (n == depthPhase1) {
                            if (depthPhase2 >= maxDepthPhase2) return -1;
                            ++depthPhase2;
                            ax[n] = 0;
                            po[n] = 1;
                            busy = false;
                            break;
                        }
                        --n;
                        busy = true;
                        break;
                    }
                    po[n] = (ax[n] == 0 || ax[n] == 3) ? 1 : 2;
                    busy = false;
                } while (n != depthPhase1 && sameOrOppositeAfter(ax[n - 1], ax[n]));
            } else {
                busy = false;
            }
        } while (busy);

        const int mv = 3 * ax[n] + po[n] - 1;
        URFtoDLF[n + 1] = t.URFtoDLF.at(URFtoDLF[n], mv);
        FRtoBR[n + 1] = t.FRtoBR.at(FRtoBR[n], mv);
        parity[n + 1] = parityMove[parity[n]][mv];
        URtoDF[n + 1] = t.URtoDF.at(URtoDF[n], mv);
        minDistPhase2[n + 1] = phase2Bound(t, n + 1, depthPhase1 + depthPhase2 - n - 1);
    } while (minDistPhase2[n + 1] != 0);
    return depthPhase1 + depthPhase2;
}

std::string Search::solutionToString(int length) const {
    length = std::clamp(length, 0, SIZE);
    std::string s;
    for (int i = 0; i < length; ++i) {
        s += "URFDLB"[ax[i]];
        s += po[i] == 1 ? " " : po[i] == 2 ? "2 " : "' ";
    }
    return s;
}

std::string Search::solutionToString(int length, int depthPhase1) const {
    length = std::clamp(length, 0, SIZE);
    std::string s;
    for (int i = 0; i < length; ++i) {
        s += "URFDLB"[ax[i]];
        s += po[i] == 1 ? " " : po[i] == 2 ? "2 " : "' ";
        if (i == depthPhase1 - 1) s += ". ";
    }
    return s;
}

}  // namespace Classic
