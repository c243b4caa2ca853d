#pragma once
// The six colours of the colouring screens' palettes, in the order keys 1 to 6 pick them:
// each toggle's node name and its colour letter.
namespace ui {

inline constexpr const char* kColourPalette[6][2] = {{"Toggle_White", "U"},  {"Toggle_Green", "F"},
                                                     {"Toggle_Red", "R"},    {"Toggle_Yellow", "D"},
                                                     {"Toggle_Orange", "L"}, {"Toggle_Blue", "B"}};

}  // namespace ui
