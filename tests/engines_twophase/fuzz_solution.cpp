// Search::solution on arbitrary bytes: never crashes or hangs, and every solution it returns
// solves the cube it was given.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/search.h"
#include "engines/twophase/util.h"

using namespace TwoPhase;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Search::init();
    return 0;
}

namespace {

// Applies a solution text to the cube read from the facelets; true when it ends solved.
bool solves(const std::string& facelets, const std::string& solution) {
    CubieCube c;
    const std::string centres = {facelets[Util::U5], facelets[Util::R5], facelets[Util::F5],
                                 facelets[Util::D5], facelets[Util::L5], facelets[Util::B5]};
    int8_t colors[54];
    for (int i = 0; i < 54; i++) colors[i] = static_cast<int8_t>(centres.find(facelets[i]));
    Util::toCubieCube(std::span<const int8_t, 54>(colors, 54), c);
    std::istringstream in(solution);
    std::string tok;
    while (in >> tok) {
        const int face = static_cast<int>(std::string("URFDLB").find(tok[0]));
        const int power = tok.size() == 1 ? 0 : tok[1] == '2' ? 1 : 2;
        const CubieCube& m = CubieCube::moveCube[face * 3 + power];
        CubieCube::CornMult(c, m, c);
        CubieCube::EdgeMult(c, m, c);
    }
    return c == CubieCube();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int maxDepth = data[0] % 24 - 1;
    const int mode = data[1];
    std::string facelets(reinterpret_cast<const char*>(data + 2), size - 2);
    // Half of the inputs are spelt in cube letters so that they reach the search.
    if (mode & 1)
        for (char& ch : facelets) ch = "URFDLB"[static_cast<uint8_t>(ch) % 6];
    Search search;
    const int verbose = (mode >> 1) & 6;
    const std::string result = search.solution(facelets, maxDepth, 2000, 50, verbose);
    if (result.rfind("Error", 0) != 0 && verbose == 0 && !solves(facelets, result))
        __builtin_trap();
    return 0;
}
