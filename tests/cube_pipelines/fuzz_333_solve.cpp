// Arbitrary bytes as the 54 stickers of a 3x3x3, or, for an input starting with 'C', a random
// cube from the next eight bytes, held in one of 24 orientations (byte 9), with stickers
// overwritten by the byte pairs after that (position, colour). The pipeline either fails with a
// cube failure or an invalid-input error, or leaves a solution that solves the cube it was given.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

#include "base/log.h"
#include "cube/pipelines/rubiks_cube_333.h"
#include "engines/classic/face_cube.h"
#include "engines/classic/random_cube.h"

namespace {

std::string structuredCube(const uint8_t* data, size_t size) {
    uint64_t seed = 0;
    std::memcpy(&seed, data + 1, 8);
    std::mt19937_64 rng(seed);
    const std::string facelets = Classic::randomCubieCube(rng).toFaceCube().to_fc_String();
    static const char* ups[] = {"", "x", "x2", "x'", "z", "z'"};
    cube::RubiksCube held(facelets, "URFDLB");
    held.rotate(ups[data[9] % 6]);
    for (int i = 0; i < data[9] / 6 % 4; ++i) held.rotate("y");
    std::string stickers = held.get_facelet_string(true);
    for (size_t i = 10; i + 1 < size; i += 2) stickers[data[i] % 54] = "URFDLB"[data[i + 1] % 6];
    return stickers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (base::set_log_sink({}), true);
    (void)quiet;
    const std::string input = size >= 10 && data[0] == 'C'
                                  ? structuredCube(data, size)
                                  : std::string(reinterpret_cast<const char*>(data), size);
    try {
        cube::RubiksCube333 c(input, "URFDLB");
        c.sanity_check();
        c.solve();
        cube::RubiksCube replay(input, "URFDLB");
        for (const std::string& move : c.solution) replay.rotate(move);
        if (!replay.solved()) std::abort();
    } catch (const cube::CubeFailure&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
