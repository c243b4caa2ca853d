#pragma once
// The seven sticker materials of the cube views and the black plastic of the cubelets.
#include <memory>
#include <string_view>

#include "platform/mesh.h"

namespace view {

struct StickerMaterials {
    using MaterialPtr = std::shared_ptr<platform::Material>;
    MaterialPtr matWhite, matYellow, matGreen, matBlue, matRed, matOrange, matNone;
    MaterialPtr plastic;  // the cubelets' bodies

    // The app's set, made on first use and kept for the whole run.
    static const StickerMaterials& Default();

    // "U" white, "F" green, "R" red, "D" yellow, "B" blue, "L" orange, anything else none.
    const MaterialPtr& ForLetter(std::string_view letter) const;
    // The colour letter a sticker material stands for; "" for matNone and anything else.
    std::string_view LetterOf(const platform::Material* material) const;
};

}  // namespace view
