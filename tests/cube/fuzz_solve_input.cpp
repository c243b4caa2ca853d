// Any bytes as a cube's sticker string and order: a typed failure or a result, never a crash.
#include <cstdint>
#include <string>

#include "base/log.h"
#include "cube/rubiks_cube_222.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    base::set_log_sink(nullptr);
    if (size == 0) return 0;
    const std::string order = (data[0] & 1) ? "URFDLB" : (data[0] & 2) ? "ULFRBD" : "XYZ";
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (input.size() == 24) {
            cube::RubiksCube222 c(input, order);
            c.sanity_check();
            c.solve();
        } else {
            cube::RubiksCube c(input, order);
            c.sanity_check();
            c.solved();
            c.get_facelet_string(false);
        }
    } catch (const cube::CubeFailure&) {
    } catch (const cube::InvalidCube&) {
    } catch (const cube::InvalidMove&) {
    }
    return 0;
}
