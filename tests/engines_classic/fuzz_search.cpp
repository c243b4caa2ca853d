// Arbitrary bytes as a facelet string, or, for an input starting with 'C', a random cube from
// the next eight bytes with stickers overwritten by the byte pairs after them (position, colour),
// so that real cubes and nearly real ones reach the search too. A 55-byte input's first byte
// picks the depth limit (0 to 10, or 22). Every result must be an error text, "" or a move text of
// at most maxDepth moves that solves the cube.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engines/classic/cubie_cube.h"
#include "engines/classic/face_cube.h"
#include "engines/classic/move_text.h"
#include "engines/classic/random_cube.h"
#include "engines/classic/search.h"

namespace {

std::string structuredCube(const uint8_t* data, size_t size) {
    uint64_t seed = 0;
    std::memcpy(&seed, data + 1, 8);
    std::mt19937_64 rng(seed);
    std::string facelets = Classic::randomCubieCube(rng).toFaceCube().to_fc_String();
    for (size_t i = 9; i + 1 < size; i += 2)
        facelets[data[i] % Classic::N_FACELET] = "URFDLB"[data[i + 1] % 6];
    return facelets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    int maxDepth = 22;
    if (size >= 9 && data[0] == 'C') {
        input = structuredCube(data, size);
    } else if (input.size() == 55) {
        // Depth limits from 11 to 21 can take minutes to exhaust on a real cube.
        const int pick = static_cast<uint8_t>(input[0]);
        maxDepth = pick % 2 == 0 ? pick % 11 : 22;
        input.erase(0, 1);
    }
    std::string info;
    const std::string result = Classic::Search::solution(input, info, maxDepth, 6000, false);
    if (result.rfind("Error ", 0) == 0) return 0;
    const auto moves = Classic::parseMoveText(result);
    if (!moves || static_cast<int>(moves->size()) > maxDepth) std::abort();
    Classic::CubieCube c = Classic::FaceCube(input).toCubieCube();
    for (int m : *moves) c.move(m);
    if (!(c == Classic::CubieCube())) std::abort();
    return 0;
}
