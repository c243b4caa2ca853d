// Any bytes as a sticker reading of order 2, 3 or 4: a diagnosis naming stickers inside the
// reading, and a fix only when it really makes the reading a real cube.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cube/diagnosis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int order = 2 + data[0] % 3;
    const std::string letters = "URFDLB.";
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Mostly colour letters, so the deeper rules are reached; raw bytes when the flag says so.
    if (!(data[0] & 0x80))
        for (char& c : input) c = letters[static_cast<unsigned char>(c) % letters.size()];
    const cube::Diagnosis d = cube::diagnose(input, order);
    if (d.valid != d.faults.empty()) std::abort();
    for (int s : d.stickers())
        if (s < 0 || static_cast<size_t>(s) >= input.size()) std::abort();
    if (d.fix) {
        std::string fixed = input;
        fixed[static_cast<size_t>(d.fix->sticker)] = d.fix->colour;
        if (!cube::find_faults(fixed, order).valid) std::abort();
    }
    return 0;
}
