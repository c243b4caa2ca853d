#pragma once
// The cube model's rotation test, under the name the resolver uses.
#include "cube/pieces.h"

namespace vision::resolve {

using cube::same_rotation;

}  // namespace vision::resolve
