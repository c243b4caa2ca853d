/*
 * Looks up display colours for face letters in one small table, from which GetColor takes the
 * first colour of a row and GetColor2 the second.
 */
#include "app/util/palette.h"

namespace app {
namespace {

struct Swatch {
    std::string_view letter;
    glm::vec4 first;
    glm::vec4 second;
};

constexpr glm::vec4 kGrey{0.61960787f, 0.61960787f, 0.61960787f, 1.0f};

// Components are red, green, blue and alpha from 0 to 1, so 0.49019608 is 125 / 255.
constexpr Swatch kSwatches[] = {
    {"R", {1, 0, 0, 1}, {0.9490196f, 0.21960784f, 0.2509804f, 1}},
    {"F", {0, 1, 0, 1}, {0.15294118f, 0.6901961f, 0.15294118f, 1}},
    {"D", {1, 0.92156863f, 0.015686275f, 1}, {0.8980392f, 0.83137256f, 0.07058824f, 1}},
    {"L", {1, 0.49019608f, 0, 1}, {1, 0.49019608f, 0, 1}},
    {"B", {0, 0, 1, 1}, {0.02745098f, 0.02745098f, 0.8117647f, 1}},
    {"U", {1, 1, 1, 1}, {0.92156863f, 0.92156863f, 0.92156863f, 1}},
};

const Swatch* Find(std::string_view letter) {
    // The match is exact: "r" finds nothing, and both callers then use grey.
    for (const Swatch& s : kSwatches)
        if (s.letter == letter) return &s;
    return nullptr;
}

}  // namespace

glm::vec4 GetColor(std::string_view letter) {
    const Swatch* s = Find(letter);
    return s ? s->first : kGrey;
}

glm::vec4 GetColor2(std::string_view letter) {
    const Swatch* s = Find(letter);
    return s ? s->second : kGrey;
}

}  // namespace app
