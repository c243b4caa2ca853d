/*
 * Builds a palette of mean letter colours from the faces already read, then letters a new face
 * against it and decides whether that face can be accepted. The result of earlier_faces is what
 * read_scanned_colours takes, both for its palette and for the faces to compare with. The checks
 * run in a fixed order and the first problem found is the one returned.
 */
#include "vision/color_checks.h"

#include <map>
#include <string>

namespace vision {
namespace {

std::string letters_of(const std::vector<cube::Cublet>& stickers) {
    std::string out;
    for (const auto& s : stickers) out += s.color;
    return out;
}

// The letters of a square face turned a quarter clockwise.
std::string quarter_turn(const std::string& letters, int n) {
    std::string out(letters.size(), ' ');
    // For n = 2, "abcd" becomes "cadb": the left column, read upwards, becomes the top row.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            out[static_cast<size_t>(r * n + c)] = letters[static_cast<size_t>((n - 1 - c) * n + r)];
    return out;
}

// Gives 3 for 9 stickers, but 0 for 10, for none, or for more than 64.
int side_of(size_t stickers) {
    for (int n = 1; n <= 8; ++n)
        if (static_cast<size_t>(n * n) == stickers) return n;
    return 0;
}

}  // namespace

EarlierFaces earlier_faces(std::vector<cube::Cubface> faces) {
    EarlierFaces out;
    out.faces = std::move(faces);
    for (const cube::Cubface& face : out.faces) {
        const ColourVerdict v = read_colours(face.cubies);
        std::map<char, std::pair<Lab, int>> mean;
        for (size_t i = 0; i < face.cubies.size(); ++i) {
            const cube::Cublet& s = face.cubies[i];
            // Skipped stickers add no map entry, so every count divided by below is at least 1.
            if (!s.valid || s.color.size() != 1) continue;
            auto& [sum, count] = mean[s.color[0]];
            for (int k = 0; k < 3; ++k) sum[k] += v.seen[i][k];
            ++count;
        }
        // Averages are per face, so a letter found on several faces is added to the palette once
        // for each.
        for (auto& [letter, sum_count] : mean) {
            Lab m = sum_count.first;
            for (float& x : m) x /= static_cast<float>(sum_count.second);
            out.palette.add(letter, m);
        }
    }
    return out;
}

bool same_face(const std::vector<cube::Cublet>& face, const cube::Cubface& other) {
    const int n = side_of(face.size());
    if (n == 0 || other.cubies.size() != face.size()) return false;
    std::string mine = letters_of(face);
    const std::string theirs = other.ToString();
    // Tries all four orientations, because the face may be held turned since its first reading.
    for (int turn = 0; turn < 4; ++turn, mine = quarter_turn(mine, n))
        if (mine == theirs) return true;
    return false;
}

FaceProblem read_scanned_colours(const cv::Mat& picture, std::vector<cube::Cublet>& stickers,
                                 char asked_centre, const EarlierFaces& earlier) {
    if (!picture_has_colour(picture)) return FaceProblem::NoColour;
    const std::vector<cube::Cubface>& others = earlier.faces;
    ColourContext context;
    context.centre = asked_centre;
    context.palette = &earlier.palette;
    const ColourVerdict v = letter_stickers(stickers, context);
    if (v.unfit >= 0) return FaceProblem::StrangeColour;
    const int n = side_of(stickers.size());
    // A centre of another face, or a face seen before: the user turned to a face already read.
    const std::string centre_seen(v.centre_seen ? 1 : 0, v.centre_seen);
    for (const cube::Cubface& other : others) {
        const bool same_centre = n % 2 == 1 && !centre_seen.empty() &&
                                 other.cubies.size() == stickers.size() &&
                                 other.cubies[stickers.size() / 2].color == centre_seen;
        // Two faces of a 2x2x2 may well show the same four letters.
        if (same_centre || (n >= 3 && same_face(stickers, other))) return FaceProblem::FaceAgain;
    }
    // Tested after the loop, so a wrong centre that matches an earlier face is reported as
    // FaceAgain.
    return centre_seen.empty() ? FaceProblem::None : FaceProblem::WrongCentre;
}

}  // namespace vision
