// Placing the colour letters over a painted cube view once (a frame's share of the aid), for
// each order, seen from above a corner.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "cube/face_record.h"
#include "platform/runtime.h"
#include "platform/scene_camera.h"
#include "platform/widgets.h"
#include "ui/cube_letters.h"
#include "view/cube_template.h"
#include "view/cube_view.h"

namespace {

// Builds the painted cube, camera and overlay once, outside the timed loop. Place is then called
// directly without stepping the runtime, so the measurement holds no other frame work.
void BM_PlaceLetters(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    platform::RuntimeOptions options;
    options.clock = std::make_unique<platform::FixedClock>();
    options.settings_file = std::filesystem::temp_directory_path() / "cubewise_letters_bench.json";
    platform::Runtime runtime(std::move(options));
    platform::Node& root = runtime.scene().root();
    platform::Node& view = root.add_child(view::MakeCubeView(n));
    view.set_local_euler({0, -45, 0});
    const char* letters = "URDBLF";  // the app's face order: Up Right Down Back Left Front
    // f serves both as the enum value and as the index into letters, so the string must keep the
    // enum's order.
    for (int f = 0; f < 6; ++f) {
        cube::Cubface face;
        face.faceName = static_cast<cube::EFaceName>(f);
        // Each face gets n * n stickers of a single letter, 16 of them for a 4x4x4, which gives
        // the look of a solved cube.
        for (int i = 0; i < n * n; ++i)
            face.cubies.emplace_back(0, 0, 0, 0, std::string(1, letters[f]), 0, 0, false);
        view.get_component<view::CubeView>()->DoColor(face);
    }
    platform::Node& camera = root.create_child("Camera");
    camera.add_component<platform::SceneCamera>().field_of_view = 50;
    camera.set_local_position({0, 4, -10});
    // From 4 up and 10 back, the origin lies atan(4/10), about 21.8 degrees, below the horizontal,
    // so a pitch of 21 aims almost at it.
    camera.set_local_euler({21, 0, 0});
    platform::Node& canvas = root.create_child("Letters");
    canvas.add_component<platform::Canvas>();
    auto& overlay = canvas.add_component<ui::CubeLetters>();
    overlay.cube = view.ref();
    overlay.on = true;
    for (auto _ : state) {
        overlay.Place(runtime.scene(), {1080, 1920});
        benchmark::DoNotOptimize(overlay.shown().data());
    }
    // Read after the loop, so it counts the letters shown by the last placement.
    state.counters["letters"] = static_cast<double>(overlay.shown().size());
    // Removing a file that was never written is no error here; the call just returns false.
    std::filesystem::remove(runtime.settings().file());
}
BENCHMARK(BM_PlaceLetters)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
