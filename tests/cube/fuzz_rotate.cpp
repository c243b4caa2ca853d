// Any move text on any cube: a typed error or a move, never a crash.
#include <cstdint>
#include <string>

#include "base/log.h"
#include "cube/rubiks_cube.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    base::set_log_sink(nullptr);
    if (size == 0) return 0;
    const int n = 2 + data[0] % 3;
    cube::RubiksCube c(cube::solved_state(n), "URFDLB");
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        try {
            c.rotate(text.substr(start, end - start));
        } catch (const cube::InvalidMove&) {
        }
        start = end + 1;
    }
    c.compress_solution();
    c.get_facelet_string(false);
    return 0;
}
