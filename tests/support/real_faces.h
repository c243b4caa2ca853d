#pragma once
// The real face photos of the test data (tests/data/real-faces): their checked labels, the kind
// of cube in each, and a score of a face reader over the distinct photos per kind of cube.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "vision/face_reader.h"

namespace real_faces {

struct Photo {
    std::string file;               // relative to the set's folder, e.g. "faces/face-000.jpg"
    std::string kind;               // "stickerless", "white" or "black"
    std::string letters;            // the nine stickers row by row as the photo shows them, URFDLB
    std::vector<cv::Rect2f> boxes;  // the publisher's sticker boxes in pixels (some are missing)
    cv::Mat rgba;
};

// The distinct photos of the set in `folder` (byte-identical copies are left out), decoded.
// Throws std::runtime_error naming the file when the set cannot be read.
std::vector<Photo> load(const std::string& folder);

// The label's colour letters (w y r o g b) as the reader's letters (U D R L F B).
std::string reader_letters(const std::string& colours);

// True when `read` is `truth` (both row by row, order x order) in one of the four turns of the
// face: a photo has no "up".
bool same_face_turned(const std::string& read, const std::string& truth, int order);

enum class Outcome { Whole, WrongAccept, Refused };
Outcome judge(const vision::FaceReading& reading, const Photo& photo);

// True when the reading is 3x3 and every sticker box of the photo holds exactly one of its
// sticker centres: the grid is right whatever its colours.
bool grid_right(const vision::FaceReading& reading, const Photo& photo);

struct Tally {
    int whole = 0, wrong = 0, refused = 0;
    int grid_right = 0;  // readings whose grid is right
    int wrong_grid = 0;  // accepted readings whose grid is not the face's (order or place)
    std::map<std::string, int> refusals;  // refused photos per problem name
    std::vector<std::string> wrong_files;
    int photos() const { return whole + wrong + refused; }
};

using Reader = std::function<vision::FaceReading(const cv::Mat&)>;

// Tallies per kind of cube ("all" for the whole set).
std::map<std::string, Tally> score(const std::vector<Photo>& photos, const Reader& read);

}  // namespace real_faces
