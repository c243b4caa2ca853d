/*
 * Turns move text into numbers in one pass: a letter sets the pending move c, the marks after it
 * adjust c, and a blank or the end of the text stores it.
 */
#include "engines/threephase/util.h"

namespace ThreePhase::Util {

std::vector<int> tomove(std::string_view s) {
    std::vector<int> ret;
    int c = -1;
    for (char ch : s) {
        switch (ch) {
            case 'U':
                c = 0;
                break;
            case 'R':
                c = 3;
                break;
            case 'F':
                c = 6;
                break;
            case 'D':
                c = 9;
                break;
            case 'L':
                c = 12;
                break;
            case 'B':
                c = 15;
                break;
            case 'u':
                c = 18;
                break;
            case 'r':
                c = 21;
                break;
            case 'f':
                c = 24;
                break;
            case 'd':
                c = 27;
                break;
            case 'l':
                c = 30;
                break;
            case 'b':
                c = 33;
                break;
            case 'w':
                // Wide turns lie 18 above the face turns, so "Rw2" goes 3, 21, 22, the same number
                // as "r2".
                c += 18;
                break;
            case '2':
                c += 1;
                break;
            case '\'':
                c += 2;
                break;
            case ' ':
                // -1 means no move is pending, so repeated or leading blanks add nothing.
                if (c != -1) ret.push_back(c);
                c = -1;
                break;
            default:
                break;
        }
    }
    // The last move usually has no blank after it and is stored here.
    if (c != -1) ret.push_back(c);
    return ret;
}

}  // namespace ThreePhase::Util
