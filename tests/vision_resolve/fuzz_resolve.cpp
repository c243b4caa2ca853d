// Arbitrary faces (sticker counts, letters, colours, hand-entered flags) and arbitrary solve
// inputs: the resolver and the piece check answer without crashing.
#include <cstdint>
#include <cstring>
#include <string>

#include "vision/resolve/cube_resolver.h"
#include "vision/resolve/piece_check.h"

// Turns arbitrary bytes into a piece check and a set of six faces for the resolver, and ignores
// both answers, since only a crash counts. The same bytes serve first as text and then, through
// next, as the choices that build the faces. Once they run out next gives 0, so short inputs still
// build complete faces.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    size_t at = 0;
    auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    const std::string text(reinterpret_cast<const char*>(data), size);
    vision::resolve::check_pieces(text, 2 + next() % 3);

    static const char* letters[] = {"U", "R", "F", "D", "L", "B", "A", "", "Q", "UR"};
    std::array<cube::Cubface, 6> faces;
    const int per_face = next() % 18;
    for (auto& face : faces) {
        // A byte below 16 gives this face its own count; otherwise it shares one, so equal faces
        // stay common.
        const int count = next() < 16 ? next() % 18 : per_face;
        for (int k = 0; k < count; ++k) {
            // One byte picks the letter by its remainder and the flag by its top bit.
            const std::uint8_t kind = next();
            cube::Cublet c(0, 0, 20, 20, letters[kind % 10], 0, 0, (kind & 0x80) != 0);
            float rgb[3];
            for (float& v : rgb) {
                const std::uint8_t raw = next();
                if (raw == 255 && at + 4 <= size) {
                    std::memcpy(&v, data + at, 4);  // any float, NaN and infinity included
                    at += 4;
                } else {
                    v = raw;
                }
            }
            c.r = rgb[0];
            c.g = rgb[1];
            c.b = rgb[2];
            face.cubies.push_back(c);
        }
    }
    vision::resolve::resolve_faces(faces);
    return 0;
}
