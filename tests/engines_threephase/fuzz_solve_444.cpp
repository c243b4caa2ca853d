// Any bytes through the 4x4x4 road: the colour counts, then the three-phase engine. The first
// byte picks raw letters or bytes folded onto the six colours (which reach the engine far more
// often). Tables are prepared once for the run.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/paths.h"
#include "cube/pipelines/rubiks_cube_444.h"
#include "engines/threephase/errors.h"
#include "engines/threephase/tools.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto dir = base::executable_dir() / ".." / "test-data" / "threephase-fuzz";
    std::filesystem::create_directories(dir);
    base::set_data_dir(dir.lexically_normal());
    ThreePhase::Tools::initTableSync();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string stickers(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        for (char& c : stickers) c = "URFDLB"[static_cast<uint8_t>(c) % 6];
    try {
        cube::RubiksCube444 cube(stickers, "URFDLB");
        cube.sanity_check();
        cube.solve();
    } catch (const cube::CubeFailure&) {
    } catch (const cube::InvalidCube&) {
    } catch (const ThreePhase::Error&) {
    }
    return 0;
}
