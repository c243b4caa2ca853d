#pragma once
// The sticker model of an N x N x N cube: stickers, moves in text notation, sticker strings,
// colour-count checks, and the orientation and simplification of a finished solution.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "cube/exceptions.h"
#include "cube/notation.h"
#include "cube/rubiks_side.h"

namespace cube {

// A grid of stickers: one string per row, one character per sticker.
using Grid = std::vector<std::string>;

class RubiksCube {
  public:
    // Builds the cube from 6*N*N sticker letters in the given side order ("URFDLB" or
    // "ULFRBD"). Throws InvalidCube when the length is not 6*N*N for some N >= 1. An unknown
    // order is logged and leaves only the placeholder; every later move or check then throws.
    RubiksCube(const std::string& state_string, const std::string& order,
               const void* colormap = nullptr);
    virtual ~RubiksCube() = default;
    RubiksCube(const RubiksCube&) = delete;
    RubiksCube& operator=(const RubiksCube&) = delete;

    int squares_per_side = 0;
    int size = 0;
    // Index 0 holds 'x'; sides U, L, F, R, B, D follow, S stickers each, row by row.
    std::string state;
    std::vector<std::string> init_state;
    std::vector<std::string> solution;
    std::map<std::string, RubiksSide*> sides;
    RubiksSide sideU, sideL, sideF, sideR, sideB, sideD;

    void load_state(const std::string& state_string, const std::string& order);
    virtual void sanity_check();
    void _sanity_check(const std::string& desc, const std::vector<int>& indexes,
                       int expected_count);
    bool solved() const;
    virtual void solve() {}

    // Turns the cube by one move and records it in `solution`; an empty text does nothing and
    // a text starting with "COMMENT" is only recorded. Throws InvalidMove (the cube unchanged)
    // for a text the notation refuses or layers the cube lacks.
    void rotate(const std::string& action);
    void rotate(const Move& move);  // recorded as its canonical text
    static Grid rotate_2d_list(const Grid& grid);
    static Grid rotate_counter_clockwise(const Grid& grid);
    static std::string compress_2d_list(const Grid& grid);
    std::string get_facelet_string(bool all_squares) const;

    // Orientation and simplification of solutions.
    void rotate_x() { rotate("x"); }
    void rotate_x_reverse() { rotate("x'"); }
    void rotate_y() { rotate("y"); }
    void rotate_y_reverse() { rotate("y'"); }
    void rotate_z() { rotate("z"); }
    void rotate_z_reverse() { rotate("z'"); }
    void rotate_side_X_to_Y(const std::string& x, const std::string& y);
    void rotate_U_to_U() { rotate_side_X_to_Y("U", "U"); }
    void rotate_F_to_F() { rotate_side_X_to_Y("F", "F"); }
    void _compress_whole_cube_rotations();
    static std::string apply_rotations(int sz, const std::string& step,
                                       const std::vector<std::string>& rotations);
    void _compress_redundant_steps();
    void compress_solution() {
        _compress_whole_cube_rotations();
        _compress_redundant_steps();
    }

    // The centre sticker index of a side (mid_pos for odd N; row N/2 - 1, column N/2 for even N).
    int center_index(const RubiksSide& side) const;
    const RubiksSide& side(char name) const;

  private:
    void turn_span(const LayerSpan& span);
    void quarter_turn(char side, int layers, bool clockwise);
    void turn_face_grid(const RubiksSide& side, bool clockwise);
    void require_loaded() const;
    bool loaded_ = false;
};

}  // namespace cube
