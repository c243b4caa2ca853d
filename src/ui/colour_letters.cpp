#include "ui/colour_letters.h"

#include "app/util/palette.h"
#include "platform/node.h"
#include "platform/widgets.h"
#include "ui/colour_palette.h"
#include "ui/ui_kit.h"

namespace ui {

namespace {

struct LetterEntry {
    char face;
    const char* letter;
    glm::vec4 shade;
    bool darkInk;
};

// Lightness steps keep the colours apart even where hues merge: white > yellow > orange >
// green > red > blue (deep navy). Yellow and orange, the pair red- and green-weak eyes lose
// first, are set far apart in lightness; orange and red, the pair blue-weak eyes lose, too.
constexpr LetterEntry kLetters[] = {
    {'U', "W", {1.00f, 1.00f, 1.00f, 1}, true},  {'D', "Y", {1.00f, 0.87f, 0.00f, 1}, true},
    {'L', "O", {0.90f, 0.47f, 0.27f, 1}, true},  {'F', "G", {0.09f, 0.55f, 0.51f, 1}, false},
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

void PaintSticker(platform::Node* sticker, const std::string& letter, bool aid,
                  const glm::vec4& normal, float fontSize) {
    if (!sticker) return;
    const char face = letter.size() == 1 ? letter[0] : '\0';
    glm::vec4 shade = normal;
    const bool lettered = aid && ColourLetterShade(face, shade);
    if (platform::Image* img = PictureOf(sticker)) img->color = shade;
    platform::Node* child = sticker->find_child(kColourLetterNode);
    if (!child && !lettered) return;
    if (!child) {
        child = &Fill(*sticker, kColourLetterNode);
        Label(*child, "", fontSize);
    }
    if (platform::Text* text = TextOf(child)) {
        text->text = lettered ? ColourLetterText(face) : "";
        text->color = ColourLetterInk(face);
    }
    child->set_active(lettered);
}

void PaintPalette(platform::Node& root, bool aid, float fontSize) {
    for (const auto& entry : kColourPalette)
        if (platform::Node* toggle = root.find(entry[0]))
            PaintSticker(toggle, entry[1], aid, app::GetColor(entry[1]), fontSize);
}

}  // namespace ui
