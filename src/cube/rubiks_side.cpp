/*
 * Lays out one side's sticker indices within the cube's one-based state string and reads that side
 * back from it. The constructor derives range, corners and edges once from the cube's size, which
 * must therefore be set beforehand. The readers look at the parent's current state on each call,
 * after checking that the string is long enough. A side holds only a pointer to its cube, so the
 * cube must outlive it.
 */
#include "cube/rubiks_side.h"

#include <cmath>
#include <cstring>

#include "cube/rubiks_cube.h"

namespace cube {

int side_number(char name) {
    const char* p = std::strchr(kSideOrder, name);
    // strchr also matches the terminating zero, so '\0' is ruled out here; otherwise it would
    // count as side 6.
    return (p && name != '\0') ? static_cast<int>(p - kSideOrder) : -1;
}

RubiksSide::RubiksSide(const RubiksCube& cube, const std::string& side_name)
    : parent(&cube), name(side_name) {
    const int n = cube.size;
    const int s = cube.squares_per_side;
    const int k = side_number(side_name.empty() ? '?' : side_name[0]);
    // For N = 3, side F has number 2 and runs from 2 * 9 + 1 = 19 to 27, with its centre at 23.
    min_pos = k * s + 1;
    max_pos = k * s + s;
    mid_pos = (n % 2 == 1) ? (min_pos + max_pos) / 2 : -1;
    corner_pos = {min_pos, min_pos + n - 1, max_pos - n + 1, max_pos};
    for (int index = min_pos; index < max_pos; ++index) {
        if (index == corner_pos[0] || index == corner_pos[1] || index == corner_pos[2] ||
            index == corner_pos[3])
            continue;
        if (index > corner_pos[0] && index < corner_pos[1]) {
            edge_north_pos.push_back(index);
        } else if (index > corner_pos[2] && index < corner_pos[3]) {
            edge_south_pos.push_back(index);
        } else if ((index - 1) % n == 0) {
            // min_pos - 1 is a multiple of N, so this test finds the first sticker of a row; the
            // east edge lies N - 1 further on.
            edge_west_pos.push_back(index);
            edge_east_pos.push_back(index + n - 1);
        }
    }
}

namespace {
void require_stickers(const RubiksSide& side) {
    if (side.parent == nullptr || side.max_pos >= static_cast<int>(side.parent->state.size()))
        throw InvalidCube("the cube holds no stickers for side " + side.name);
}
}  // namespace

std::vector<std::string> RubiksSide::get_face_as_2d_list() const {
    require_stickers(*this);
    const std::string stickers = parent->state.substr(static_cast<size_t>(min_pos),
                                                      static_cast<size_t>(max_pos - min_pos + 1));
    const size_t row = static_cast<size_t>(std::lround(std::sqrt(double(stickers.size()))));
    std::vector<std::string> grid;
    for (size_t i = 0; row > 0 && i < stickers.size(); i += row)
        grid.push_back(stickers.substr(i, row));
    return grid;
}

bool RubiksSide::solved() const {
    require_stickers(*this);
    for (int i = min_pos + 1; i <= max_pos; ++i)
        if (parent->state[static_cast<size_t>(i)] != parent->state[static_cast<size_t>(min_pos)])
            return false;
    return true;
}

std::string RubiksSide::to_string() const {
    return "side-" + name;
}

}  // namespace cube
