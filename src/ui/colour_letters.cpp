#include "ui/colour_letters.h"

namespace ui {

namespace {

struct LetterEntry {
    char face;
    const char* letter;
    glm::vec4 shade;
    bool darkInk;
};

// Lightness steps keep the colours apart even where hues merge: white > yellow > orange >
// green > red > blue (deep navy).
constexpr LetterEntry kLetters[] = {
    {'U', "W", {1.00f, 1.00f, 1.00f, 1}, true},  {'D', "Y", {0.95f, 0.85f, 0.10f, 1}, true},
    {'L', "O", {1.00f, 0.62f, 0.25f, 1}, true},  {'F', "G", {0.00f, 0.62f, 0.55f, 1}, false},
    {'R', "R", {0.70f, 0.08f, 0.10f, 1}, false}, {'B', "B", {0.05f, 0.15f, 0.65f, 1}, false},
};

const LetterEntry* Find(char face) {
    for (const LetterEntry& e : kLetters)
        if (e.face == face) return &e;
    return nullptr;
}

}  // namespace

std::string ColourLetterText(char face) {
    const LetterEntry* e = Find(face);
    return e ? e->letter : "";
}

bool ColourLetterShade(char face, glm::vec4& shade) {
    const LetterEntry* e = Find(face);
    if (!e) return false;
    shade = e->shade;
    return true;
}

glm::vec4 ColourLetterInk(char face) {
    const LetterEntry* e = Find(face);
    return e && !e->darkInk ? glm::vec4{1, 1, 1, 1} : glm::vec4{0, 0, 0, 1};
}

}  // namespace ui
