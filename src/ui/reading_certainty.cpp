/*
 * Rates how clearly each scanned sticker belongs to the colour it was given. StickerCertainty
 * collects the stickers in solve input order, finds the Lab colour of each and averages those
 * colours per letter over the measured stickers. It then compares each measured sticker's distance
 * to its own mean with that to the nearest other mean. The result has 6 * n * n entries, or none
 * when the input cannot be rated.
 */
#include "ui/reading_certainty.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/solve/solve_road.h"
#include "vision/color_differences.h"
#include "vision/color_reading.h"

namespace ui {
namespace {

using vision::ColorDifferences;
using vision::Lab;

Lab LabOf(const cube::Cublet& c) {
    return ColorDifferences::rgb2lab(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
}

double Distance(const Lab& x, const Lab& y) {
    return ColorDifferences::delta_E00(x[0], x[1], x[2], y[0], y[1], y[2]);
}

}  // namespace

cube::ReadingCertainty StickerCertainty(const std::map<cube::EFaceName, cube::Cubface>& faces,
                                        int n) {
    const int count = 6 * n * n;
    // Pointers into `faces`, which stays unchanged during the call. Filling this first also checks
    // every place, so the later loops can index without checking again.
    std::vector<const cube::Cublet*> stickers;
    for (int i = 0; i < count; ++i) {
        const auto place = app::SolveRoad::PlaceOfInput(i, n);
        auto it = faces.find(place.face);
        if (it == faces.end() || place.index < 0 ||
            place.index >= static_cast<int>(it->second.cubies.size()))
            return {};
        stickers.push_back(&it->second.cubies[static_cast<size_t>(place.index)]);
    }
    // Each sticker's colour as the face reading sees it, under its face's own white point.
    std::map<cube::EFaceName, std::vector<Lab>> seenOn;
    for (const auto& [name, face] : faces) {
        const vision::ColourVerdict verdict = vision::read_colours(face.cubies);
        // A verdict is kept only if it has a colour for each sticker of the face. Otherwise the
        // loop below converts the stickers' raw RGB instead, without a white point.
        if (verdict.seen.size() == face.cubies.size()) seenOn[name] = verdict.seen;
    }
    std::vector<Lab> seen;
    for (int i = 0; i < count; ++i) {
        const auto place = app::SolveRoad::PlaceOfInput(i, n);
        auto it = seenOn.find(place.face);
        seen.push_back(it != seenOn.end() ? it->second[static_cast<size_t>(place.index)]
                                          : LabOf(*stickers[static_cast<size_t>(i)]));
    }
    // The mean colour of each letter over its measured stickers.
    std::map<std::string, std::array<double, 4>> sums;  // L, a, b, count
    // Stickers not measured are left out, so they cannot shift a mean. A letter's sums start at
    // zero on first use, and its count is at least 1 once it has an entry, so the division below
    // is never by zero.
    for (int i = 0; i < count; ++i)
        if (const cube::Cublet* c = stickers[static_cast<size_t>(i)]; c->valid) {
            const Lab& lab = seen[static_cast<size_t>(i)];
            auto& sum = sums[c->color];
            for (int k = 0; k < 3; ++k) sum[static_cast<size_t>(k)] += lab[static_cast<size_t>(k)];
            sum[3] += 1;
        }
    if (sums.empty()) return {};
    std::map<std::string, Lab> means;
    for (const auto& [letter, sum] : sums)
        means[letter] = {static_cast<float>(sum[0] / sum[3]), static_cast<float>(sum[1] / sum[3]),
                         static_cast<float>(sum[2] / sum[3])};
    // The entries of stickers that were not measured keep this -1.
    cube::ReadingCertainty out(static_cast<size_t>(count), -1.0f);
    for (int i = 0; i < count; ++i) {
        const cube::Cublet& c = *stickers[static_cast<size_t>(i)];
        if (!c.valid) continue;
        const Lab& lab = seen[static_cast<size_t>(i)];
        // The mean exists, because this sticker itself was counted in it.
        const double own = Distance(lab, means[c.color]);
        // Stays infinite when just one letter was measured; with nothing to confuse it with, the
        // sticker then gets 1.
        double other = std::numeric_limits<double>::infinity();
        for (const auto& [letter, mean] : means)
            if (letter != c.color) other = std::min(other, Distance(lab, mean));
        // With own = 5 and other = 20 the certainty is 20 / 25 = 0.8; with own = 15 and other = 5
        // it is 0.25, nearer to another colour than to its own. The test on the sum avoids 0 / 0
        // when both means coincide with the sticker.
        out[static_cast<size_t>(i)] = std::isinf(other) || own + other <= 0
                                          ? 1.0f
                                          : static_cast<float>(other / (own + other));
    }
    return out;
}

}  // namespace ui
