#pragma once
// Face and sticker records: one face being entered (Cubface) and one sticker (Cublet).
#include <cstdint>
#include <string>
#include <vector>

#include "cube/types.h"

namespace cube {

struct Cublet {
    std::string color;   // colour letter, "A" for not yet known, "" for cleared
    float x = 0, y = 0;  // centre of the measured square in frame pixels
    float w = 0, h = 0;
    float mx = 0, my = 0;
    bool valid = false;                   // true for a measured sticker
    float r = 0, g = 0, b = 0;            // mean colour under the square, 0..255
    std::uint8_t hv = 0, sv = 0, vv = 0;  // OpenCV 8-bit HSV of the mean colour

    Cublet() = default;
    Cublet(float x_, float y_, float w_, float h_, std::string color_, float mx_, float my_,
           bool valid_)
        : color(std::move(color_)), x(x_), y(y_), w(w_), h(h_), mx(mx_), my(my_), valid(valid_) {}

    const std::string& ToString() const { return color; }
};

struct Cubface {
    EFaceName faceName = EFaceName::Up;
    bool succeed = false;
    std::vector<Cublet> cubies;  // N x N in reading order; empty until stickers are added

    // The stickers' letters concatenated; a cleared sticker contributes nothing.
    std::string ToString() const;
    // Sets sticker `index`; returns false (and changes nothing) when there is no such sticker.
    bool SetColor(int index, const std::string& color);
    void ClearColor();

    // Quarter turn clockwise / half turn in place, for faces of 4, 9 or 16 stickers.
    void R();
    void D();
    // Index maps: RR()[k] is the old position R() brings to k; RRu() its inverse; DD() of D().
    std::vector<int> RR() const;
    std::vector<int> RRu() const;
    std::vector<int> DD() const;
};

}  // namespace cube
