#pragma once
// How the cube view shows the face being entered: the view's orientation for each face
// (Up, Right, Down, Back, Left, Front, the order faces are entered in) and which of that
// face's stickers appears where on the screen. The main camera looks along +z with +y up, so
// a face turned towards it is read top row first, each row from left to right.
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "cube/types.h"
#include "view/cube_geometry.h"

namespace view {

// The model side of an app face (Up is side U, Right is R, ...).
Side side_of(cube::EFaceName face);

// The view's local orientation while face `face` (0..5) is entered; identity otherwise.
glm::quat FaceEntryOrientation(int face);

// For each screen position of the face shown at its entry orientation (reading order: top
// row left to right, then the next row), the position in the side's own sticker order
// (row * n + column) of the sticker shown there. Empty for a face outside 0..5.
std::vector<int> FaceOnScreen(int n, int face);

}  // namespace view
