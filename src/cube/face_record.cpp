/*
 * Edits the stickers of one face and reorients the face in place. A reorientation is an index map
 * that gives, for each new position, the old position to read from; the turning methods build such
 * a map and rebuild the sticker list through it. Sticker counts other than 4, 9 and 16 get the
 * identity map and stay as they are, which includes a face with no stickers yet.
 */
#include "cube/face_record.h"

namespace cube {
namespace {

// Side length for the face sizes the reorientations act on, else 0.
int side_of(size_t count) {
    switch (count) {
        case 4:
            return 2;
        case 9:
            return 3;
        case 16:
            return 4;
        default:
            return 0;
    }
}

std::vector<int> identity(size_t count) {
    std::vector<int> map(count);
    for (size_t k = 0; k < count; ++k) map[k] = static_cast<int>(k);
    return map;
}

// Copies into a fresh list, so no sticker is overwritten before it is read. Whole records move,
// measured position and colour included.
std::vector<Cublet> permuted(const std::vector<Cublet>& cubies, const std::vector<int>& map) {
    std::vector<Cublet> out;
    out.reserve(cubies.size());
    for (int old_pos : map) out.push_back(cubies[static_cast<size_t>(old_pos)]);
    return out;
}

}  // namespace

const char* face_letter(EFaceName face) {
    switch (face) {
        case EFaceName::Up:
            return "U";
        case EFaceName::Right:
            return "R";
        case EFaceName::Down:
            return "D";
        case EFaceName::Back:
            return "B";
        case EFaceName::Left:
            return "L";
        case EFaceName::Front:
            return "F";
        case EFaceName::Max:
            break;
    }
    return "";
}

std::string Cubface::ToString() const {
    std::string s;
    for (const auto& c : cubies) s += c.color;
    return s;
}

bool Cubface::SetColor(int index, const std::string& color) {
    if (index < 0 || static_cast<size_t>(index) >= cubies.size()) return false;
    cubies[static_cast<size_t>(index)].color = color;
    return true;
}

void Cubface::ClearColor() {
    for (auto& c : cubies) c.color.clear();
}

// On a 3x3 face map[0] is (3 - 1 - 0) * 3 + 0 = 6, so the bottom-left sticker lands top-left.
std::vector<int> Cubface::RR() const {
    const int n = side_of(cubies.size());
    if (n == 0) return identity(cubies.size());
    std::vector<int> map(cubies.size());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) map[static_cast<size_t>(i * n + j)] = (n - 1 - j) * n + i;
    return map;
}

// Swaps index and value: forward[0] = 6 gives inverse[6] = 0. Read as a map, the result is the
// counter-clockwise turn.
std::vector<int> Cubface::RRu() const {
    const auto forward = RR();
    std::vector<int> inverse(forward.size());
    for (size_t k = 0; k < forward.size(); ++k)
        inverse[static_cast<size_t>(forward[k])] = static_cast<int>(k);
    return inverse;
}

// Positions k and count - 1 - k trade places, so the map is its own inverse; with 9 stickers 0 and
// 8 swap and 4 stays.
std::vector<int> Cubface::DD() const {
    if (side_of(cubies.size()) == 0) return identity(cubies.size());
    std::vector<int> map(cubies.size());
    for (size_t k = 0; k < cubies.size(); ++k) map[k] = static_cast<int>(cubies.size() - 1 - k);
    return map;
}

void Cubface::R() {
    if (side_of(cubies.size()) != 0) cubies = permuted(cubies, RR());
}

void Cubface::D() {
    if (side_of(cubies.size()) != 0) cubies = permuted(cubies, DD());
}

}  // namespace cube
