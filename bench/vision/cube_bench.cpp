// Whole cubes: six rendered faces of one random cube under a condition (each face turned to
// +-30 and tilted to 25 degrees), read by the scan's road and resolved with the cube's own
// colours as scan-cube does. Counters: cubes whose six faces were all found, and of those
// the share whose letters came out right.
#include <benchmark/benchmark.h>

#include "vision/face_reader.h"
#include "vision/resolve/cube_resolver.h"
#include "vision/resolve/synthetic/lit_stickers.h"
#include "vision/synthetic/scan_conditions.h"

namespace {

constexpr int kCubes = 8;
const char* const kConditions[] = {"plain",  "warm3000K", "cool", "dim_noise",
                                   "shades", "glare",     "jpeg"};

void BM_WholeCube(benchmark::State& state) {
    const std::string condition = kConditions[state.range(0)];
    const int order = static_cast<int>(state.range(1));
    state.SetLabel(condition + " " + std::to_string(order) + "x" + std::to_string(order));
    int found = 0, right = 0;
    for (auto _ : state) {
        std::mt19937 rng(static_cast<unsigned>(31 * order + state.range(0)));
        for (int c = 0; c < kCubes; ++c) {
            const std::string truth = vision::resolve::synth::random_cube(order, rng);
            std::array<cube::Cubface, 6> faces;
            bool all = true;
            const int per_face = order * order;
            for (int f = 0; f < 6 && all; ++f) {
                auto scene = vision::synth::random_scene(rng, {640, 480});
                vision::synth::set_pose_range(scene, rng, 30, 25);
                vision::synth::scan_condition(condition).apply(scene, rng);
                const auto letters =
                    truth.substr(static_cast<size_t>(f * per_face), static_cast<size_t>(per_face));
                const auto r = vision::read_face(vision::synth::render_face(letters, order, scene));
                all = r.order == order;
                faces[static_cast<size_t>(f)].faceName = vision::resolve::kInputFaceOrder[f];
                faces[static_cast<size_t>(f)].cubies = r.stickers;
            }
            if (!all) continue;
            ++found;
            const auto res = vision::resolve::resolve_faces(faces);
            const std::string letters =
                !res.reading_passed && res.passed ? res.resolved : res.reading;
            right += letters == truth;
        }
    }
    state.counters["cubes_found"] = found;
    state.counters["right_of_found_pct"] = found ? 100.0 * right / found : 0.0;
}
BENCHMARK(BM_WholeCube)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {2, 3, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
