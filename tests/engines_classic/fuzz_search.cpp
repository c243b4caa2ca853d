// Arbitrary bytes as a facelet string; the first byte, when the input is longer than 54 bytes,
// also picks the depth limit. Every result must be a move text that solves the cube, "", or an
// error text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engines/classic/cubie_cube.h"
#include "engines/classic/face_cube.h"
#include "engines/classic/move_text.h"
#include "engines/classic/search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    int maxDepth = 22;
    if (input.size() == 55) {
        maxDepth = static_cast<uint8_t>(input[0]) % 24;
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
