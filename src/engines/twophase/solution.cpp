/*
 * Builds a move list that is reduced as it grows, then writes it as text. Moves are stored in the
 * numbering they arrive in, 3 * face + power, and only toString translates them through urfMove,
 * so merging needs no knowledge of the orientation. Each branch of appendSolMove keeps length
 * equal to moves.size().
 */
#include "engines/twophase/solution.h"

#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/util.h"

namespace TwoPhase::Util {

Solution::Solution(int verbose_, int urfIdx_, int depth1_)
    : depth1(depth1_), verbose(verbose_), urfIdx(urfIdx_) {
    moves.reserve(32);
}

namespace {
// Power (0 quarter, 1 half, 2 inverse) of two turns of one face, or 3 when they cancel.
int mergedPower(int a, int b) {
    // Powers are quarter turns minus one: U (0) and U2 (1) give 2, which is U', while U and U'
    // give 3.
    return (a % 3 + b % 3 + 1) % 4;
}
}  // namespace

void Solution::appendSolMove(int curMove) {
    if (length == 0) {
        moves.push_back(curMove);
        length = 1;
        return;
    }
    const int axisCur = curMove / 3;
    const int axisLast = moves[length - 1] / 3;
    if (axisCur == axisLast) {
        const int pow = mergedPower(curMove, moves[length - 1]);
        if (pow == 3) {
            moves.pop_back();
            length--;
        } else {
            moves[length - 1] = axisCur * 3 + pow;
        }
        return;
    }
    // Opposite faces commute, so in U D U the new U joins the one before D, giving U2 D.
    if (length > 1 && axisCur % 3 == axisLast % 3 && axisCur == moves[length - 2] / 3) {
        const int pow = mergedPower(curMove, moves[length - 2]);
        if (pow == 3) {
            moves[length - 2] = moves[length - 1];
            moves.pop_back();
            length--;
        } else {
            moves[length - 2] = axisCur * 3 + pow;
        }
        return;
    }
    moves.push_back(curMove);
    length++;
}

std::string Solution::toString() const {
    std::string sb;
    // Adding 3 modulo 6 swaps versions 0..2, written forwards, with 3..5, written backwards.
    const int urf = (verbose & INVERSE_SOLUTION) != 0 ? (urfIdx + 3) % 6 : urfIdx;
    const bool separate = (verbose & USE_SEPARATOR) != 0;
    auto put = [&](int s) {
        sb += move2str[CubieCube::urfMove[urf][moves[s]]];
        sb += ' ';
    };
    if (urf < 3) {
        for (int s = 0; s < length; s++) {
            if (separate && s == depth1) sb += ".  ";
            put(s);
        }
    } else {
        // Going backwards, the separator follows move depth1, which puts it in the same gap as
        // forwards: between depth1 - 1 and depth1.
        for (int s = length - 1; s >= 0; s--) {
            put(s);
            if (separate && s == depth1) sb += ".  ";
        }
    }
    if ((verbose & APPEND_LENGTH) != 0) sb += "(" + std::to_string(length) + "f)";
    return sb;
}

}  // namespace TwoPhase::Util
