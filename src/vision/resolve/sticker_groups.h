#pragma once
// The piece groups of the cube model, under the names the resolver uses.
#include "cube/pieces.h"

namespace vision::resolve {

using cube::face_of;
using cube::sticker_groups;
using cube::StickerGroups;

}  // namespace vision::resolve
