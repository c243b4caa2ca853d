/*
 * Builds the sticker and plastic materials and translates between colour letters and the set's
 * entries in both directions; the way back compares addresses, so it recognises the set's own
 * objects and not equal-looking copies.
 */
#include "view/materials.h"

namespace view {
namespace {

StickerMaterials::MaterialPtr make(const char* name, glm::vec4 color, float specular = 0.3f) {
    auto m = std::make_shared<platform::Material>();
    m->name = name;
    m->color = color;
    m->specular = specular;
    return m;
}

}  // namespace

const StickerMaterials& StickerMaterials::Default() {
    // The entries fill the struct's members by position, white first and plastic last, so this
    // list and the declaration in the header must keep the same order, or colours change places
    // without a compile error.
    static const StickerMaterials materials{
        make("matWhite", {0.95f, 0.95f, 0.95f, 1}), make("matYellow", {1.0f, 0.84f, 0.0f, 1}),
        make("matGreen", {0.0f, 0.62f, 0.33f, 1}),  make("matBlue", {0.0f, 0.27f, 0.68f, 1}),
        make("matRed", {0.72f, 0.07f, 0.2f, 1}),    make("matOrange", {1.0f, 0.35f, 0.0f, 1}),
        make("matNone", {0.45f, 0.45f, 0.47f, 1}),  make("plastic", {0.04f, 0.04f, 0.04f, 1}, 0.1f),
    };
    return materials;
}

const StickerMaterials::MaterialPtr& StickerMaterials::ForLetter(std::string_view letter) const {
    if (letter == "U") return matWhite;
    if (letter == "F") return matGreen;
    if (letter == "R") return matRed;
    if (letter == "D") return matYellow;
    if (letter == "B") return matBlue;
    if (letter == "L") return matOrange;
    return matNone;
}

std::string_view StickerMaterials::LetterOf(const platform::Material* m) const {
    if (!m) return "";
    if (m == matWhite.get()) return "U";
    if (m == matGreen.get()) return "F";
    if (m == matRed.get()) return "R";
    if (m == matYellow.get()) return "D";
    if (m == matBlue.get()) return "B";
    if (m == matOrange.get()) return "L";
    return "";
}

}  // namespace view
