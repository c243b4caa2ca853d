// Colour measurement and classification of the candidates found by analyze.
#include <algorithm>
#include <exception>

#include "vision/color_detection.h"
#include "vision/face_correction.h"
#include "vision/rubiks_opencv.h"
#include "vision/sticker_mean.h"

namespace vision {

// Relies on the rows being clearly apart in cy: with mode 3 and nine entries, positions 0-2, 3-5
// and 6-8 after the first sort are taken as the rows, whatever the gaps between them.
std::vector<CustomContour> RubiksOpenCV::sort_by_row_col(std::vector<CustomContour> contours,
                                                         int mode) {
    auto by_y = [](const CustomContour& a, const CustomContour& b) { return a.cy < b.cy; };
    auto by_x = [](const CustomContour& a, const CustomContour& b) { return a.cx < b.cx; };
    std::stable_sort(contours.begin(), contours.end(), by_y);
    // A step of zero would keep the loop below from ever advancing.
    if (mode <= 0) return contours;
    for (size_t start = 0; start < contours.size(); start += static_cast<size_t>(mode)) {
        const size_t end = std::min(contours.size(), start + static_cast<size_t>(mode));
        std::stable_sort(contours.begin() + static_cast<std::ptrdiff_t>(start),
                         contours.begin() + static_cast<std::ptrdiff_t>(end), by_x);
    }
    return contours;
}

void RubiksOpenCV::analyze_color(cube::Cubface& face) const {
    face.cubies.clear();
    for (const auto& c : sort_by_row_col(candidates, mode)) {
        const cv::Scalar mean = mean_under_outline(image, c.contour);
        // The frame is RGBA, so channel 0 is red. The conversion to Lab gets values scaled to
        // 0..1, while the sticker stores the unscaled 0..255 means.
        const float r = static_cast<float>(mean[0]);
        const float g = static_cast<float>(mean[1]);
        const float b = static_cast<float>(mean[2]);
        const Lab lab = ColorDifferences::rgb2lab(r / 255, g / 255, b / 255);
        cube::Cublet sticker(c.cx, c.cy, 20, 20, ColorDetection::nearest_letter(lab), c.cx, c.cy,
                             true);
        sticker.r = r;
        sticker.g = g;
        sticker.b = b;
        face.cubies.push_back(std::move(sticker));
    }
}

// The steps build on each other: analyze leaves the candidates and mode that analyze_color reads,
// and correct_face works on the stickers that it wrote. Exceptions end here as a return of 0 with
// the reason in `failure`.
int RubiksOpenCV::analyze_cube(const cv::Mat& img, cube::Cubface& face, float canny_threshold) {
    failure.clear();
    try {
        analyze(img, canny_threshold);
        analyze_color(face);
        correct_face(face);
        return mode;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown failure";
    }
    // The face may hold stickers from the caller or from a step that threw halfway; a failed
    // reading must not return them.
    face.cubies.clear();
    return 0;
}

}  // namespace vision
