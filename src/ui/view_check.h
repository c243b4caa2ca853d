#pragma once
// Reads a cube view back from where its stickers are in the world: which colour letter shows
// on each of the six sides, whatever the view's orientation.
#include <map>
#include <string>

#include "platform/node.h"

namespace ui {

// For each outward direction (rounded to the nearest axis of the view's root), the colour
// letters of the stickers facing it; "" for a sticker without a colour.
std::map<std::string, std::string> ViewSides(const platform::Node& view);

// Every side of the view shows one colour, on N*N stickers each.
bool CubeViewSolved(const platform::Node& view, int n);

}  // namespace ui
