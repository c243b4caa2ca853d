#include "app/solve/cube_check.h"

#include "cube/pipelines/engine_check.h"

namespace app {

vision::resolve::CubeCheck SolvableCubeCheck(int size) {
    auto pieces = vision::resolve::piece_check(size);
    return [pieces, size](const std::string& input) {
        return pieces(input) && cube::engine_accepts(size, input);
    };
}

}  // namespace app
