// One headless frame: the target is well under 0.1 ms when nothing has work to do.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "platform/runtime.h"

namespace {

struct Idle : platform::Component {};

std::unique_ptr<platform::Runtime> make_runtime(int nodes) {
    const auto dir = std::filesystem::temp_directory_path() / "cubewise_bench_platform";
    platform::RuntimeOptions o;
    o.clock = std::make_unique<platform::FixedClock>();
    o.pace = false;
    o.resource_dir = dir;
    o.settings_file = dir / "settings.json";
    auto rt = std::make_unique<platform::Runtime>(std::move(o));
    for (int i = 0; i < nodes; ++i)
        rt->scene().root().create_child("n" + std::to_string(i)).add_component<Idle>();
    return rt;
}

void BM_EmptyFrame(benchmark::State& state) {
    auto rt = make_runtime(0);
    for (auto _ : state) rt->step();
}
BENCHMARK(BM_EmptyFrame);

// A scene the size of the app's (screens and a 4x4x4 cube view): components with nothing to do.
void BM_IdleSceneFrame(benchmark::State& state) {
    auto rt = make_runtime(static_cast<int>(state.range(0)));
    for (auto _ : state) rt->step();
}
BENCHMARK(BM_IdleSceneFrame)->Arg(500)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
