/*
 * Turns the cube view towards the camera for the face being entered and works out which sticker
 * then appears at each screen position. The reading order is computed from the rotated sticker
 * centres, so it follows the orientation table if that changes.
 */
#include "view/face_entry.h"

#include <algorithm>
#include <cmath>

#include "platform/rotation.h"

namespace view {

Side side_of(cube::EFaceName face) {
    switch (face) {
        case cube::EFaceName::Up:
            return Side::U;
        case cube::EFaceName::Right:
            return Side::R;
        case cube::EFaceName::Down:
            return Side::D;
        case cube::EFaceName::Back:
            return Side::B;
        case cube::EFaceName::Left:
            return Side::L;
        default:
            return Side::F;
    }
}

glm::quat FaceEntryOrientation(int face) {
    // Euler angles in degrees, one per face in entry order.
    static const glm::vec3 kTargets[] = {
        {0, -70, 90}, {0, 20, 90}, {0, 110, 90}, {0, 110, 0}, {0, 200, 0}, {0, 290, 0},
    };
    if (face < 0 || face > 5) return glm::quat(1, 0, 0, 0);
    return platform::euler(kTargets[face]);
}

std::vector<int> FaceOnScreen(int n, int face) {
    if (face < 0 || face > 5 || n < 1) return {};
    const Side side = side_of(static_cast<cube::EFaceName>(face));
    const glm::quat q = FaceEntryOrientation(face);
    struct Shown {
        int index;
        glm::vec2 at;  // screen direction: x right, y up
    };
    std::vector<Shown> shown;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // Only x and y are kept, as the camera looks along z. For Back, turned 110 degrees
            // about y, rows stay 1 apart in height and neighbouring columns lie about 0.94 apart,
            // so the order is simply 0, 1, 2 and so on.
            const glm::vec3 p = q * sticker_place(n, side, r, c).centre;
            shown.push_back({r * n + c, {p.x, p.y}});
        }
    // Rows from the top; the face is turned towards the camera, so rows are well apart.
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        // Half a cubelet separates rows from mere rounding differences. The sort needs this clear
        // gap, or the comparison would not be a consistent order.
        if (std::abs(a.at.y - b.at.y) > 0.5f) return a.at.y > b.at.y;
        return a.at.x < b.at.x;
    });
    std::vector<int> out;
    for (const Shown& s : shown) out.push_back(s.index);
    return out;
}

}  // namespace view
