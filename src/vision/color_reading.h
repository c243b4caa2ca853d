#pragma once
// The colours of one face read as a whole: the face's own white point (its least saturated
// sticker, when that is a plausible light) is found first, every sticker is seen under it,
// white is low chroma there, and the other stickers take the nearest of the cube colours of
// many palettes (stickered, stickerless, pastel) or of the cube itself (a centre whose class is
// known, colours measured on faces already read).
#include <array>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "cube/face_record.h"
#include "vision/color_differences.h"

namespace vision {

// Colours of this cube, measured on its faces already read and seen under their faces' white
// points; letters U R F D L B. Empty classes are unknown.
struct CubePalette {
    std::array<std::vector<Lab>, 6> seen;
    void add(char letter, const Lab& lab);
    bool empty() const;
};

struct ColourContext {
    char centre = 0;  // the centre's letter when known (odd orders)
    const CubePalette* palette = nullptr;
};

struct ColourVerdict {
    std::vector<char> letters;       // per sticker, letters U R F D L B
    std::vector<Lab> seen;           // per sticker, under the face's white point
    std::vector<float> fit;          // per sticker, distance to the colour taken
    std::vector<float> margin;       // per sticker, how much nearer it is than another colour
    std::vector<float> strangeness;  // per coloured sticker, distance to the nearest cube colour
    int unfit = -1;                  // a sticker whose colour fits no cube colour, or -1
    int unsure = -1;                 // a sticker whose colour is not clearly one class, or -1
    bool white_point_found = false;  // a sticker of the face set the white point
    char centre_seen = 0;            // the centre's letter when it is clearly not the one asked for
};

// Distance (L*a*b*, lightness at half weight) beyond which a colour, seen under its face's
// white point, is no cube colour; real pastel stickers lie up to about 37 from the palettes.
constexpr float kNoCubeColour = 45;

// A sticker's colour nearer than this to a second colour than to its own is unsure.
constexpr float kUnsureMargin = 2;

ColourVerdict read_colours(const std::vector<cube::Cublet>& stickers,
                           const ColourContext& context = {});

// False for a grey picture (1 channel, or no pixel with more than a trace of colour): it shows
// no cube face, whatever grid it has.
bool picture_has_colour(const cv::Mat& picture);

// Sets the stickers' letters from read_colours; returns its verdict.
ColourVerdict letter_stickers(std::vector<cube::Cublet>& stickers,
                              const ColourContext& context = {});

}  // namespace vision
