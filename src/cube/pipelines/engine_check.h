#pragma once
// Whether a size's engine takes a cube as it stands, without solving it.
#include <string>

namespace cube {

// For a 3x3x3 (54 letters of the solve input), the first engine's own check of the pieces once
// the pipeline has turned the centres home; false for input the model refuses. The other
// sizes' engines have no check beyond the model's piece check, so they accept every cube.
bool engine_accepts(int size, const std::string& input);

}  // namespace cube
