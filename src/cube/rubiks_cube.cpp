/*
 * Turns a string of sticker letters into the model's internal layout, checks it and reads it back
 * in other forms. The constructor derives the side length from the letter count, load_state
 * reorders the letters into `state`, and the six side objects then supply the index ranges used
 * for reading. An unsupported order leaves loaded_ false, and require_loaded turns that into an
 * exception before a check or export touches the stickers. The grid helpers at the end are
 * independent of any cube.
 */
#include "cube/rubiks_cube.h"

#include <array>

#include "base/log.h"

namespace cube {
namespace {

// The side lengths the model accepts; wider cubes would need three-digit layer counts.
constexpr int kMinSize = 2;
constexpr int kMaxSize = 99;

// Gives N when letters is exactly 6*N*N, else 0: 54 letters give 9 per side and N = 3, while 48
// give 8, which is no square. The 0 lies below kMinSize, so the constructor's range test refuses
// it too.
int exact_side_length(size_t letters) {
    if (letters == 0 || letters % 6 != 0) return 0;
    const size_t s = letters / 6;
    for (size_t n = 1; n * n <= s; ++n)
        if (n * n == s) return static_cast<int>(n);
    return 0;
}

}  // namespace

RubiksCube::RubiksCube(const std::string& state_string, const std::string& order, const void*) {
    const int n = exact_side_length(state_string.size());
    if (n < kMinSize || n > kMaxSize)
        throw InvalidCube("a cube needs 6*N*N sticker letters with N from 2 to 99, got " +
                          std::to_string(state_string.size()));

    init_state.reserve(state_string.size() + 1);
    // The filler at index 0 makes sticker numbers start at 1, matching the 'x' that opens `state`.
    // It is taken off again when squares_per_side is computed, which load_state needs already set.
    init_state.push_back("dummy");
    for (char c : state_string) init_state.emplace_back(1, c);
    squares_per_side = static_cast<int>(init_state.size() - 1) / 6;
    size = n;
    solution.clear();
    load_state(state_string, order);

    sideU = RubiksSide(*this, "U");
    sideL = RubiksSide(*this, "L");
    sideF = RubiksSide(*this, "F");
    sideR = RubiksSide(*this, "R");
    sideB = RubiksSide(*this, "B");
    sideD = RubiksSide(*this, "D");
    // These pointers refer to members of this same object, so they stay valid only because the
    // cube cannot be copied.
    sides = {{"U", &sideU}, {"L", &sideL}, {"F", &sideF},
             {"R", &sideR}, {"B", &sideB}, {"D", &sideD}};
}

void RubiksCube::load_state(const std::string& state_string, const std::string& order) {
    (void)state_string;  // the letters come from init_state
    const size_t s = static_cast<size_t>(squares_per_side);
    state = "x";
    // Blocks count from 1: with 9 stickers per side, block 5 is input letters 37 to 45.
    auto append_block = [&](size_t block) {
        for (size_t i = (block - 1) * s + 1; i <= block * s; ++i) state += init_state[i];
    };
    if (order == "URFDLB") {
        // Input blocks 1 to 6 are U, R, F, D, L, B; picking 1, 5, 3, 2, 6, 4 yields the internal
        // order U, L, F, R, B, D.
        for (size_t block : {1, 5, 3, 2, 6, 4}) append_block(block);
    } else if (order == "ULFRBD") {
        for (size_t block = 1; block <= 6; ++block) append_block(block);
    } else {
        base::log_error("Add support for order " + order);
        loaded_ = false;
        return;
    }
    loaded_ = true;
}

void RubiksCube::require_loaded() const {
    if (!loaded_)
        throw InvalidCube("the cube holds no stickers (its side order was not supported)");
}

const RubiksSide& RubiksCube::side(char name) const {
    switch (name) {
        case 'U':
            return sideU;
        case 'L':
            return sideL;
        case 'F':
            return sideF;
        case 'R':
            return sideR;
        case 'B':
            return sideB;
        case 'D':
            return sideD;
        default:
            throw InvalidMove(std::string("no side is named \"") + name + "\"");
    }
}

namespace {

// Counters in the order U, L, F, R, B, D, x; a letter outside them is an error.
std::array<int, 7> count_letters(const std::string& state, const std::vector<int>& indexes,
                                 bool all) {
    // The first six letters follow kSideOrder, so counter k belongs to side kSideOrder[k]. The
    // seventh accepts the placeholder 'x', and the callers' loops leave it out.
    static const std::string letters = "ULFRBDx";
    std::array<int, 7> counts{};
    auto count = [&](char c) {
        const auto pos = letters.find(c);
        if (pos == std::string::npos)
            throw InvalidCube(std::string("the cube holds an unknown sticker letter \"") + c +
                              "\"");
        ++counts[pos];
    };
    if (all) {
        for (char c : state) count(c);
    } else {
        for (int i : indexes) {
            if (i < 0 || static_cast<size_t>(i) >= state.size())
                throw InvalidCube("sticker index " + std::to_string(i) + " is outside the cube");
            count(state[static_cast<size_t>(i)]);
        }
    }
    return counts;
}

}  // namespace

void RubiksCube::sanity_check() {
    require_loaded();
    const auto counts = count_letters(state, {}, true);
    for (int k = 0; k < 6; ++k) {
        // A letter that does not occur at all passes; one that occurs must fill exactly one side,
        // so on a 3x3x3 a count of 8 or 10 throws.
        if (counts[k] != 0 && counts[k] != squares_per_side) {
            base::log_error(std::string("side-") + kSideOrder[k] + " count is " +
                            std::to_string(counts[k]));
            throw ExceptionWrongColor();
        }
    }
}

void RubiksCube::_sanity_check(const std::string& desc, const std::vector<int>& indexes,
                               int expected_count) {
    require_loaded();
    // Only the listed stickers are counted, and an index listed twice counts twice.
    const auto counts = count_letters(state, indexes, false);
    for (int k = 0; k < 6; ++k) {
        if (counts[k] != 0 && counts[k] != expected_count) {
            base::log_error(desc + " side-" + kSideOrder[k] + " count is " +
                            std::to_string(counts[k]) + " (should be " +
                            std::to_string(expected_count) + ")");
            throw ExceptionWrongColor();
        }
    }
}

bool RubiksCube::solved() const {
    require_loaded();
    for (const RubiksSide* s : {&sideU, &sideL, &sideF, &sideR, &sideB, &sideD})
        if (!s->solved()) return false;
    return true;
}

int RubiksCube::center_index(const RubiksSide& s) const {
    // For even N this is row N/2 - 1, column N/2, simplified: on a 4x4x4 with min_pos 1 it gives 1
    // + 2 * 3 = 7, the third sticker of the second row.
    return size % 2 == 1 ? s.mid_pos : s.min_pos + (size / 2) * (size - 1);
}

std::string RubiksCube::get_facelet_string(bool all_squares) const {
    require_loaded();
    std::string out;
    // Sides go out as U, R, F, D, L, B, which undoes the reordering load_state does for "URFDLB"
    // input.
    for (const RubiksSide* s : {&sideU, &sideR, &sideF, &sideD, &sideL, &sideB}) {
        auto at = [&](int i) { out += state[static_cast<size_t>(i)]; };
        if (all_squares) {
            for (int i = s->min_pos; i <= s->max_pos; ++i) at(i);
        } else if (size == 2) {
            for (int i : s->corner_pos) at(i);
        } else {
            // Larger cubes are sampled as a 3x3x3, nine letters per side row by row. One sticker
            // stands for each whole edge and centre, so the result describes the cube only once
            // those are uniform.
            at(s->corner_pos[0]);
            at(s->edge_north_pos[0]);
            at(s->corner_pos[1]);
            at(s->edge_west_pos[0]);
            at(center_index(*s));
            at(s->edge_east_pos[0]);
            at(s->corner_pos[2]);
            at(s->edge_south_pos[0]);
            at(s->corner_pos[3]);
        }
    }
    return out;
}

Grid RubiksCube::rotate_2d_list(const Grid& grid) {
    if (grid.empty()) return {};
    const size_t cols = grid[0].size();
    // Row lengths are checked first because the loops below index each row by the first row's
    // width.
    for (const auto& row : grid)
        if (row.size() != cols) throw InvalidCube("cannot turn a grid with rows of unequal length");
    Grid out(cols, std::string(grid.size(), ' '));
    // A clockwise quarter turn: each output row is an input column read from the bottom up, so
    // "ab", "cd" becomes "ca", "db".
    for (size_t i = 0; i < cols; ++i)
        for (size_t j = 0; j < grid.size(); ++j) out[i][j] = grid[grid.size() - 1 - j][i];
    return out;
}

Grid RubiksCube::rotate_counter_clockwise(const Grid& grid) {
    // Three clockwise turns equal one the other way: "ab", "cd" becomes "bd", "ac".
    return rotate_2d_list(rotate_2d_list(rotate_2d_list(grid)));
}

std::string RubiksCube::compress_2d_list(const Grid& grid) {
    std::string out;
    for (const auto& row : grid) out += row;
    return out;
}

}  // namespace cube
