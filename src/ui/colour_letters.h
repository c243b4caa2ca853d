#pragma once
// The colour-blind aid: the letter shown on a sticker of each colour and the palette used
// while the aid is on, whose six colours stay apart for red-, green- and blue-weak eyes
// (orange much lighter than red, green leaning to blue, yellow darker than white).
#include <glm/vec4.hpp>
#include <string>

namespace platform {
class Node;
}

namespace ui {

// The child text node carrying a sticker's letter.
inline constexpr const char* kColourLetterNode = "ColourLetter";

// The letter a sticker of colour letter `face` (U R F D L B) carries: W R G Y O B; "" for
// anything else.
std::string ColourLetterText(char face);

// The aid palette colour for colour letter `face`; false for an unknown letter.
bool ColourLetterShade(char face, glm::vec4& shade);

// A text colour readable on the aid palette colour of `face`.
glm::vec4 ColourLetterInk(char face);

// Colours `sticker` (a node with a picture) for colour letter `letter`: with the aid on, the
// aid palette and its letter in a child "ColourLetter" text; else `normal` and no letter.
void PaintSticker(platform::Node* sticker, const std::string& letter, bool aid,
                  const glm::vec4& normal, float fontSize = 40);

// PaintSticker on each of the six palette toggles (colour_palette.h) found under `root`, in
// their own colours.
void PaintPalette(platform::Node& root, bool aid, float fontSize = 44);

}  // namespace ui
