/*
 * Sorts a cube view's stickers by the side they face and collects their colour letters per side;
 * the solved check then only compares letters within each side. It goes by rotations and materials
 * as they are now, not by any stored cube state.
 */
#include "ui/view_check.h"

#include <cmath>

#include "platform/mesh.h"
#include "view/materials.h"
#include "view/sticker_tile.h"

namespace ui {

std::map<std::string, std::string> ViewSides(const platform::Node& view) {
    std::map<std::string, std::string> sides;
    const glm::quat rootInverse = glm::inverse(view.world_rotation());
    auto& root = const_cast<platform::Node&>(view);
    for (view::StickerTile* tile : root.find_components<view::StickerTile>(true)) {
        const platform::Node& sticker = tile->node();
        const platform::Node* cubelet = sticker.parent();
        if (!cubelet) continue;
        // The tile's normal turns with its cubelet; undoing the root's rotation then leaves turns
        // of the whole cube out of the result.
        const glm::vec3 normal = rootInverse * (cubelet->world_rotation() * tile->normal);
        // The largest component decides: (0.02, -0.99, 0.1) gives "-y".
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (std::abs(normal[a]) > std::abs(normal[axis])) axis = a;
        const std::string key = std::string(normal[axis] < 0 ? "-" : "+") + "xyz"[axis];
        auto* renderer = sticker.get_component<platform::MeshRenderer>();
        const std::string_view letter =
            renderer ? view::StickerMaterials::Default().LetterOf(renderer->material.get()) : "";
        // A sticker without a letter still adds "?", so the count per side stays right.
        sides[key] += letter.empty() ? std::string("?") : std::string(letter);
    }
    return sides;
}

bool CubeViewSolved(const platform::Node& view, int n) {
    const auto sides = ViewSides(view);
    if (sides.size() != 6) return false;
    for (const auto& [axis, letters] : sides) {
        if (static_cast<int>(letters.size()) != n * n) return false;
        if (letters.find_first_not_of(letters[0]) != std::string::npos || letters[0] == '?')
            return false;
    }
    return true;
}

}  // namespace ui
