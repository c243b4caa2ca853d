#pragma once
// One side of a cube: which sticker indices belong to it and where its corners and edges lie.
#include <string>
#include <vector>

namespace cube {

class RubiksCube;

struct RubiksSide {
    const RubiksCube* parent = nullptr;
    std::string name;
    int min_pos = 0;
    int max_pos = 0;
    int mid_pos = -1;
    std::vector<int> corner_pos;
    std::vector<int> edge_north_pos;
    std::vector<int> edge_west_pos;
    std::vector<int> edge_south_pos;
    std::vector<int> edge_east_pos;

    RubiksSide() = default;
    RubiksSide(const RubiksCube& cube, const std::string& side_name);

    // The side's stickers as N rows of N.
    std::vector<std::string> get_face_as_2d_list() const;
    bool solved() const;
    std::string to_string() const;
};

// Side numbers in the model's internal order U, L, F, R, B, D; -1 for any other letter.
int side_number(char name);
constexpr const char* kSideOrder = "ULFRBD";

}  // namespace cube
