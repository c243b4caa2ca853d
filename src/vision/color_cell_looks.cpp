#include "vision/color_cell_looks.h"

#include <algorithm>
#include <cmath>

#include "vision/color_differences.h"

namespace vision {
namespace {

constexpr int kSamplesPerSide = 12;  // samples per side of a cell's square, whatever its size
// A sample of another colour than its cell's median: on a cell of good chroma, another hue (CIE
// hue difference: shade and a soft highlight keep a sticker's hue); on a paler cell (white, or
// the skin of a finger), any other colour.
constexpr float kFarHue = 15, kFarFromPale = 16, kPaleCell = 32;
constexpr float kGlareLightness = 88, kGlareChroma = 12;  // a bright, colourless sample
constexpr float kColouredCell = 30;                       // chroma of a coloured cell's median
// Shares beyond which a cell shows no single sticker.
constexpr float kMaxMixed = 0.3f, kMaxGlare = 0.2f;

constexpr float kSampleShare = 0.28f;  // of the pitch: half side of a cell's sample square

// The side of a square face of `n` stickers, or 0.
int side_of(size_t n) {
    int side = 0;
    while (static_cast<size_t>((side + 1) * (side + 1)) <= n) ++side;
    return static_cast<size_t>(side * side) == n ? side : 0;
}

float chroma(const Lab& c) {
    return std::hypot(c[1], c[2]);
}

bool another_colour(const Lab& sample, const Lab& median) {
    const float cm = chroma(median);
    const float da = sample[1] - median[1], db = sample[2] - median[2];
    if (cm < kPaleCell) return da * da + db * db > kFarFromPale * kFarFromPale;
    // The CIE hue difference 2 sqrt(C1 C2) sin(dh / 2), squared: 2 (C1 C2 - a1 a2 - b1 b2).
    const float cs = chroma(sample);
    const float dh2 = 2 * (cs * cm - sample[1] * median[1] - sample[2] * median[2]);
    return dh2 > kFarHue * kFarHue;
}

}  // namespace

std::vector<CellLook> cell_looks(const cv::Mat& frame, const std::vector<cube::Cublet>& stickers,
                                 float half) {
    if (frame.empty() || frame.depth() != CV_8U || frame.channels() < 3 || half <= 0) return {};
    const int channels = frame.channels();
    std::vector<CellLook> out;
    std::vector<Lab> samples;
    for (const cube::Cublet& s : stickers) {
        samples.clear();
        for (int j = 0; j < kSamplesPerSide; ++j)
            for (int i = 0; i < kSamplesPerSide; ++i) {
                const float fx = (i + 0.5f) / kSamplesPerSide * 2 - 1;
                const float fy = (j + 0.5f) / kSamplesPerSide * 2 - 1;
                const int x = cvRound(s.x + fx * half), y = cvRound(s.y + fy * half);
                if (x < 0 || y < 0 || x >= frame.cols || y >= frame.rows) continue;
                const uchar* p = frame.ptr<uchar>(y) + static_cast<size_t>(x) * channels;
                samples.push_back(ColorDifferences::rgb8_to_lab(p[0], p[1], p[2]));
            }
        CellLook look;
        if (!samples.empty()) {
            Lab median;
            std::vector<float> v(samples.size());
            for (int c = 0; c < 3; ++c) {
                for (size_t k = 0; k < samples.size(); ++k) v[k] = samples[k][c];
                std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2),
                                 v.end());
                median[c] = v[v.size() / 2];
            }
            const bool coloured = chroma(median) >= kColouredCell;
            int far = 0, glare = 0;
            for (const Lab& q : samples) {
                far += another_colour(q, median);
                glare += coloured && q[0] >= kGlareLightness && chroma(q) <= kGlareChroma;
            }
            const float count = static_cast<float>(samples.size());
            look.mixed = static_cast<float>(far) / count;
            look.glare = static_cast<float>(glare) / count;
        }
        out.push_back(look);
    }
    return out;
}

float sample_half_of(const std::vector<cube::Cublet>& stickers) {
    const int side = side_of(stickers.size());
    std::vector<float> steps;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col + 1 < side; ++col) {
            const cube::Cublet& a = stickers[static_cast<size_t>(row * side + col)];
            const cube::Cublet& b = stickers[static_cast<size_t>(row * side + col + 1)];
            steps.push_back(std::hypot(b.x - a.x, b.y - a.y));
        }
    if (steps.empty()) return 0;
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2),
                     steps.end());
    return kSampleShare * steps[steps.size() / 2];
}

int odd_cell(const std::vector<CellLook>& looks) {
    const size_t n = looks.size();
    const int side = side_of(n);
    const size_t centre = side % 2 == 1 ? n / 2 : n;
    for (size_t i = 0; i < n; ++i)
        if (i != centre && (looks[i].mixed > kMaxMixed || looks[i].glare > kMaxGlare))
            return static_cast<int>(i);
    return -1;
}

}  // namespace vision
