// Building a frame's draw list in the core: a screen of widgets with texts over a cube of
// meshes, as the window backend gets it every frame.
#include <benchmark/benchmark.h>

#include "platform/draw_builder.h"
#include "platform/scene_camera.h"

namespace {

void build_scene(platform::Scene& scene, int widgets) {
    using namespace platform;
    Node& root = scene.root();
    root.create_child("Camera").add_component<SceneCamera>();
    auto material = std::make_shared<Material>();
    auto mesh = Mesh::box({1, 1, 1});
    for (int i = 0; i < 64 * 4; ++i) {  // a 4x4x4 cube's cubelets and stickers
        auto& mr = root.create_child("m").add_component<MeshRenderer>();
        mr.mesh = mesh;
        mr.material = material;
    }
    Node& canvas = root.create_child("Canvas");
    canvas.add_component<Canvas>();
    for (int i = 0; i < widgets; ++i) {
        Node& n = canvas.create_child("w");
        n.add_component<RectTransform>().set_fixed({0.5f, 0.5f}, {400, 80}, {0, i * 10.f});
        n.add_component<Image>();
        if (i % 2 == 0)
            n.create_child("t").add_component<Text>().text =
                "Step 3 of 21: <color=#ffcc00>R U R'</color>";
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    platform::Scene scene;
    build_scene(scene, static_cast<int>(state.range(0)));
    platform::FixedFontMetrics metrics;
    platform::DrawList list;
    for (auto _ : state) {
        platform::build_draw_list(scene, {540, 960}, metrics, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_BuildDrawList)->Arg(40)->Arg(200);

}  // namespace
