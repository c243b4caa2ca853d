// Headless frames of a cube view turning its layers, and the demo camera's pictures.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/mesh.h"
#include "platform/runtime.h"
#include "view/cube_template.h"
#include "view/demo_camera.h"
#include "view/rotate_layers.h"

namespace {

struct TurningView {
    std::unique_ptr<platform::Runtime> runtime;
    platform::Node* view = nullptr;
    view::RotateLayers* engine = nullptr;

    explicit TurningView(int n) {
        platform::RuntimeOptions options;
        options.clock = std::make_unique<platform::FixedClock>();
        options.settings_file = "/dev/null/none.json";  // read-only: nothing is stored
        runtime = std::make_unique<platform::Runtime>(std::move(options));
        view::RegisterCubeTemplates(*runtime);
        view = &runtime->scene().instantiate(view::CubeTemplateName(n), runtime->scene().root());
        engine = view->get_component<view::RotateLayers>();
    }
    void Frame() {
        if (engine->queue.empty())
            for (const char* m : {"Rw", "U'", "Fw2", "L", "Dw'", "B2"}) engine->queue.push_back(m);
        runtime->step();
    }
};

// One frame of the runtime while a layer turns (every frame of the run is mid-turn or starts
// the next move).
void BM_FourByFourTurningFrame(benchmark::State& state) {
    TurningView v(4);
    for (auto _ : state) v.Frame();
    state.counters["turning"] = v.engine->isRotating ? 1 : 0;
}
BENCHMARK(BM_FourByFourTurningFrame)->Unit(benchmark::kMicrosecond);

// The same frame plus what a renderer reads: the world matrix of every mesh of the view.
void BM_FourByFourTurningFrameWithDrawList(benchmark::State& state) {
    TurningView v(4);
    std::size_t meshes = 0;
    for (auto _ : state) {
        v.Frame();
        glm::mat4 sum(0);
        meshes = 0;
        v.view->visit([&](platform::Node& n) {
            if (n.get_component<platform::MeshRenderer>()) {
                sum += n.world_matrix();
                ++meshes;
            }
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
    state.counters["meshes"] = static_cast<double>(meshes);
}
BENCHMARK(BM_FourByFourTurningFrameWithDrawList)->Unit(benchmark::kMicrosecond);

void BM_BuildView(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(view::MakeCubeView(n));
}
BENCHMARK(BM_BuildView)->DenseRange(2, 4)->Unit(benchmark::kMicrosecond);

// The cost of one 640 x 480 picture (drawn on the camera's own thread in the app).
void BM_DemoCameraFrame(benchmark::State& state) {
    view::DemoCameraOptions o;
    o.order = 3;
    o.mode = platform::ReaderCamera::Mode::Synchronous;  // one picture drawn per poll
    view::DemoCamera demo(o);
    demo.play();
    for (auto _ : state) {
        demo.poll();
        benchmark::DoNotOptimize(demo.frame().data);
    }
}
BENCHMARK(BM_DemoCameraFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
