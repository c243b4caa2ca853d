// Arbitrary bytes as the 54 stickers of a 3x3x3: the pipeline either fails with a cube failure
// or an invalid-input error, or leaves a solution that solves the cube it was given.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/log.h"
#include "cube/pipelines/rubiks_cube_333.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (base::set_log_sink({}), true);
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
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
