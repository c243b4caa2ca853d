/*
 * Measures sticker colours inside a photo's labelled boxes, alters them as another light or camera
 * would, and counts how the colour reading copes. colour_tally drives it: box_stickers puts the
 * boxes in reading order and samples each, stressed shifts the channels, and the verdict is
 * counted. The row-by-row order must survive every step, because letters are compared with the
 * label by position.
 */
#include "real_face_colours.h"

#include <algorithm>
#include <cmath>

#include "vision/color_differences.h"

namespace real_faces {

namespace {

// Samples the middle 56% of each side, clipped to the image: a box 100 pixels wide starting at 0
// gives columns 22 to 77.
cube::Cublet measured(const cv::Mat& rgba, const cv::Rect2f& box) {
    // The per-channel median of the more saturated half of the box's central part: a glare spot
    // does not wash the colour out.
    const cv::Rect centre =
        cv::Rect(cv::Point(cvRound(box.x + 0.22f * box.width), cvRound(box.y + 0.22f * box.height)),
                 cv::Size(cvRound(0.56f * box.width), cvRound(0.56f * box.height))) &
        cv::Rect(0, 0, rgba.cols, rgba.rows);
    std::vector<cv::Vec4b> pixels;
    for (int y = centre.y; y < centre.y + centre.height; ++y)
        for (int x = centre.x; x < centre.x + centre.width; ++x)
            pixels.push_back(rgba.at<cv::Vec4b>(y, x));
    // Largest minus smallest channel stands for saturation, alpha left out: a glare pixel (250,
    // 250, 245) scores 5, a red one (200, 30, 20) scores 180.
    auto spread = [](const cv::Vec4b& p) {
        return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    };
    std::sort(pixels.begin(), pixels.end(),
              [&](const cv::Vec4b& a, const cv::Vec4b& b) { return spread(a) > spread(b); });
    // Rounds the kept half up, so 5 pixels leave 3 and a single pixel is not lost.
    pixels.resize(pixels.size() - pixels.size() / 2);
    cube::Cublet s(0, 0, 20, 20, "A", 0, 0, true);
    std::array<float*, 3> out = {&s.r, &s.g, &s.b};
    // A box wholly outside the image leaves no pixels; the loop is then skipped, as there is no
    // median to index, and the cublet keeps the colour it was constructed with.
    for (int c = 0; c < 3 && !pixels.empty(); ++c) {
        std::vector<uchar> v;
        for (const auto& p : pixels) v.push_back(p[c]);
        // Only the middle element needs to be in place, so no full sort; an even count takes the
        // upper of the two middle values.
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        *out[c] = v[v.size() / 2];
    }
    return s;
}

// Light scales the linear value, while the camera gain scales the encoded one, so equal gains act
// differently: 255 under light 0.3 comes out near 149, under camera 0.3 near 77.
float through(float v, float light, float camera) {
    const float linear = static_cast<float>(vision::ColorDifferences::Gamma(v / 255)) * light;
    const float encoded =
        linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
    return std::clamp(std::round(255 * encoded * camera), 0.0f, 255.0f);
}

}  // namespace

std::vector<cube::Cublet> box_stickers(const Photo& photo) {
    // The sorting below takes exactly three rows of three, so a photo with any other number of
    // boxes is left out.
    if (photo.boxes.size() != 9) return {};
    std::vector<cv::Rect2f> boxes = photo.boxes;
    // Sorts by top edge, then each group of three by left edge. This needs all three tops of a row
    // to lie above those of the next row.
    std::sort(boxes.begin(), boxes.end(),
              [](const cv::Rect2f& a, const cv::Rect2f& b) { return a.y < b.y; });
    for (int row = 0; row < 3; ++row)
        std::sort(boxes.begin() + 3 * row, boxes.begin() + 3 * row + 3,
                  [](const cv::Rect2f& a, const cv::Rect2f& b) { return a.x < b.x; });
    std::vector<cube::Cublet> out;
    for (const auto& box : boxes) out.push_back(measured(photo.rgba, box));
    return out;
}

const std::vector<Stress>& colour_stresses() {
    // Gains left out keep their default of 1, so the first entry applies no change of light or
    // camera.
    static const std::vector<Stress> all = {
        {"as photographed"},
        {"warm 3000K", {1.0f, 0.62f, 0.3f}},
        {"warm 4000K", {1.0f, 0.8f, 0.58f}},
        {"cool 8000K", {0.78f, 0.9f, 1.0f}},
        {"cyan cast", {0.6f, 1.0f, 1.0f}},
        {"green cast", {0.85f, 1.0f, 0.85f}},
        {"magenta cast", {1.0f, 0.82f, 1.0f}},
        {"dim", {0.3f, 0.3f, 0.3f}},
        {"warm and dim", {0.4f, 0.26f, 0.13f}},
        {"camera white balance too warm", {1, 1, 1}, {1.0f, 0.92f, 0.8f}},
        {"camera white balance too cool", {1, 1, 1}, {0.82f, 0.92f, 1.0f}},
        {"camera white balance too green", {1, 1, 1}, {0.9f, 1.0f, 0.88f}},
    };
    return all;
}

std::vector<cube::Cublet> stressed(const std::vector<cube::Cublet>& stickers,
                                   const Stress& stress) {
    std::vector<cube::Cublet> out = stickers;
    for (cube::Cublet& s : out) {
        s.r = through(s.r, stress.light[0], stress.camera[0]);
        s.g = through(s.g, stress.light[1], stress.camera[1]);
        s.b = through(s.b, stress.light[2], stress.camera[2]);
    }
    return out;
}

std::map<std::string, ColourTally> colour_tally(const std::vector<Photo>& photos,
                                                const Stress& stress) {
    std::map<std::string, ColourTally> out;
    for (const Photo& photo : photos) {
        const std::vector<cube::Cublet> stickers = box_stickers(photo);
        // Such a photo enters no tally, so the counts can add up to less than the number of
        // photos.
        if (stickers.empty()) continue;
        const vision::ColourVerdict v = vision::read_colours(stressed(stickers, stress));
        for (const std::string& kind : {photo.kind, std::string("all")}) {
            ColourTally& t = out[kind];
            // Doubt is tested before the letters: a reading with an unsure or unfit sticker counts
            // as refused even when its letters match the label.
            if (v.unsure >= 0 || v.unfit >= 0) {
                ++t.refused;
            } else if (std::string(v.letters.begin(), v.letters.end()) == photo.letters) {
                ++t.whole;
            } else {
                ++t.wrong;
                t.wrong_files.push_back(photo.file);
                for (size_t i = 0; i < v.letters.size(); ++i)
                    if (v.letters[i] != photo.letters[i])
                        ++t.confusions[std::string(1, photo.letters[i]) + "->" + v.letters[i]];
            }
        }
    }
    return out;
}

}  // namespace real_faces
