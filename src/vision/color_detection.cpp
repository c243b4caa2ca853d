/*
 * Classifies a measured colour by its CIEDE2000 distance to a fixed table of reference samples.
 * The table is built once and flattened into a second one that also holds each sample's L*a*b*
 * value, so a query converts nothing and only computes distances. rank returns the whole ordered
 * list, while nearest_letter makes one pass and needs no sort; both resolve ties by table order,
 * so reordering samples can change results.
 */
#include "vision/color_detection.h"

#include <algorithm>

#include "base/log.h"

namespace vision {
namespace {

// A sample with its L*a*b* value, computed once.
struct LabSample {
    // Points into the static table of colorMap, which must therefore never be modified or replaced
    // by a temporary from BuildColorMap.
    const std::string* letter;
    Rgba color;
    Lab lab;
};

Lab lab_of(const Rgba& c) {
    return ColorDifferences::rgb2lab(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f);
}

const std::vector<LabSample>& lab_samples() {
    // Calling colorMap in here completes that table first, so it is also destroyed after this one
    // and the letter pointers stay valid.
    static const std::vector<LabSample> table = [] {
        std::vector<LabSample> out;
        for (const auto& group : ColorDetection::colorMap())
            for (const auto& c : group.samples) out.push_back({&group.letter, c, lab_of(c)});
        return out;
    }();
    return table;
}

float distance(const Lab& x, const Lab& y) {
    return static_cast<float>(ColorDifferences::delta_E00(x[0], x[1], x[2], y[0], y[1], y[2]));
}

}  // namespace

void ColorDetection::DetectInit(int screen_width, int screen_height) {
    base::log(base::LogLevel::Debug, "width:" + std::to_string(screen_width) +
                                         ", height:" + std::to_string(screen_height));
    // The result is dropped: the call only makes the conversion happen now and not during the
    // first classification.
    lab_samples();
}

std::vector<ColorSamples> ColorDetection::BuildColorMap() {
    auto rgb = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Rgba{r, g, b, 255}; };
    // A letter has several samples because one sticker colour varies with the light; a mid grey of
    // 128, 128, 128 is listed under U and so reads as U.
    return {
        {"R",
         {rgb(255, 0, 0), rgb(178, 34, 34), rgb(174, 12, 0), rgb(155, 17, 30), rgb(179, 27, 27),
          rgb(174, 32, 41), rgb(255, 20, 0), rgb(213, 53, 24)}},
        {"L",
         {rgb(255, 165, 0), rgb(255, 140, 0), rgb(204, 85, 0), rgb(196, 98, 16), rgb(232, 97, 0),
          rgb(255, 159, 0), rgb(255, 143, 0), rgb(255, 127, 0), rgb(203, 65, 11), rgb(175, 97, 35),
          rgb(226, 88, 34), rgb(140, 62, 21), rgb(253, 153, 138), rgb(250, 80, 80)}},
        {"B",
         {rgb(0, 0, 255), rgb(65, 105, 255), rgb(0, 0, 205), rgb(0, 0, 139), rgb(25, 25, 112),
          rgb(64, 189, 253), rgb(0, 155, 231)}},
        {"F",
         {rgb(0, 255, 0), rgb(0, 128, 0), rgb(50, 205, 50), rgb(0, 100, 0), rgb(34, 139, 34),
          rgb(10, 75, 42), rgb(55, 253, 128)}},
        {"U", {rgb(255, 255, 255), rgb(248, 248, 255), rgb(128, 128, 128)}},
        {"D",
         {rgb(255, 255, 0), rgb(238, 210, 2), rgb(228, 208, 10), rgb(254, 254, 51),
          rgb(128, 128, 10), rgb(215, 235, 134), rgb(197, 242, 160), rgb(201, 236, 121)}},
    };
}

const std::vector<ColorSamples>& ColorDetection::colorMap() {
    static const std::vector<ColorSamples> table = BuildColorMap();
    return table;
}

std::vector<ColorDiff> ColorDetection::rank(const Lab& lab) {
    std::vector<ColorDiff> out;
    // One entry per sample, not per letter, so the same letter can appear many times in the
    // ranking.
    for (const auto& s : lab_samples()) out.push_back({*s.letter, s.color, distance(lab, s.lab)});
    std::stable_sort(out.begin(), out.end(), [](const ColorDiff& x, const ColorDiff& y) {
        return x.distance < y.distance;
    });
    return out;
}

const std::string& ColorDetection::nearest_letter(const Lab& lab) {
    const auto& samples = lab_samples();
    const LabSample* best = &samples.front();
    float best_distance = distance(lab, best->lab);
    for (const auto& s : samples) {
        const float d = distance(lab, s.lab);
        // Strictly less keeps the earlier sample on a tie, which matches the first entry that
        // rank's stable sort gives.
        if (d < best_distance) {
            best_distance = d;
            best = &s;
        }
    }
    return *best->letter;
}

}  // namespace vision
