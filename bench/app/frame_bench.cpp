// One frame of the headless app loop with nothing to do (target: under 0.1 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/launcher/app_scene.h"
#include "app/launcher/game_launcher.h"
#include "base/log.h"
#include "base/paths.h"
#include "platform/runtime.h"

namespace {

void BM_IdleFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "cubewise_app_bench";
    std::filesystem::create_directories(dir);
    base::set_data_dir(dir);
    base::set_log_sink({});
    platform::RuntimeOptions options;
    options.clock = std::make_unique<platform::FixedClock>();
    options.settings_file = dir / "settings.json";
    options.pace = false;
    platform::Runtime runtime(std::move(options));
    app::GameLauncher& launcher = app::BuildAppScene(runtime);
    launcher.tables().SetWork([] {});
    runtime.run(200);  // start-up, table preparation and the welcome screen are behind us
    for (auto _ : state) runtime.step();
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
