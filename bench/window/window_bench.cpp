// Frames of the app on the scan screen after a 4x4x4 was found, the demo camera's preview
// behind it and a layer of the cube view always turning. Targets: a window frame under Xvfb
// with Mesa's software renderer (update, draw and buffer swap) at most 20 ms; a headless
// frame of the same scene at most 1 ms. The frame-rate cap is off: app time advances one
// frame interval per step without sleeping.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/log.h"
#include "base/paths.h"
#include "frame_stats.h"
#include "ui/app_harness.h"
#include "view/rotate_layers.h"
#ifdef CUBEWISE_BENCH_WINDOW
#include <GL/gl.h>

#include "xvfb_server.h"
#endif

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kScramble = "R U Fw' L D2 B Rw Uw F2";
constexpr const char* kMoves[] = {"Rw", "U'", "Fw2", "L", "Dw'", "B2", "R'", "Uw2"};

// The app driven to the scan screen with the 4x4x4 view built; `error` says why not.
struct ScanScene {
    fs::path dir;
    std::unique_ptr<ui::AppHarness> app;
    view::RotateLayers* engine = nullptr;
    std::string error;

    // `cameraFrames`: the demo camera goes on delivering a picture every frame (drawn and
    // read on the frame thread, the worst case); otherwise it stops once the scan screen
    // shows and the last preview stays on screen.
    ScanScene(bool window, bool cameraFrames) {
        dir = fs::temp_directory_path() /
              (window ? "cubewise_bench_window" : "cubewise_bench_headless");
        fs::remove_all(dir);
        fs::create_directories(dir);
        base::set_data_dir(dir);
        base::set_log_sink({});
        ui::AppHarnessOptions options;
        options.window = window;
        options.fixedClock = true;  // one frame interval per step, no sleep
        options.camera = "demo";
        options.demoSize = 4;
        options.demoScramble = kScramble;
        options.settingsFile = dir / "settings.json";
        options.configure = [](app::GameLauncher& launcher) { launcher.SetTableWork([] {}); };
        try {
            app = std::make_unique<ui::AppHarness>(std::move(options));
        } catch (const std::exception& e) {
            error = e.what();
            return;
        }
        if (!app->Reach(app::ScreenId::Main, 3000)) {
            error = "the scan screen with a face read was not reached; showing:" + ShownPanels() +
                    " after " + std::to_string(app->frames()) + " frames";
            return;
        }
        platform::Node* viewNode = app->launcher().SolverView();
        engine = viewNode ? viewNode->get_component<view::RotateLayers>() : nullptr;
        if (!engine || engine->Size() != 4) {
            error = "no 4x4x4 cube view on the scan screen";
            engine = nullptr;
            return;
        }
        if (!cameraFrames) app->runtime().camera()->stop();
        // Into a turn before the first timed frame.
        KeepTurning();
        app->Step(2);
    }
    ~ScanScene() {
        app.reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Queues moves whenever the queue runs dry, so a turn is always under way.
    void KeepTurning() {
        if (engine->queue.size() < 2)
            for (const char* m : kMoves) engine->queue.push_back(m);
    }
    std::string ShownPanels() {
        std::string shown;
        std::vector<std::string> names = app::GameLauncher::PanelNames();
        names.insert(names.end(), {"PanelLoading", "PanelErrorPro"});
        for (const std::string& name : names) {
            platform::Node* panel = app->launcher().GetPanel(name);
            if (panel && panel->active_in_scene()) shown += " " + name;
        }
        return shown;
    }
    bool ScanShown() {
        platform::Node* panel = app->launcher().GetPanel("PanelMain");
        return panel && panel->active_in_scene();
    }
    // Counters that show the timed frames ran the scene described above.
    void ReportScene(benchmark::State& state, int turningFrames) {
        state.counters["turning_frames"] = turningFrames;
        state.counters["scan_shown"] = ScanShown() ? 1 : 0;
        state.counters["preview"] = app->launcher().camera().cameraTexture.empty() ? 0 : 1;
    }
};

void BM_HeadlessScanFrame(benchmark::State& state) {
    ScanScene scene(false, state.range(0) != 0);
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    window_bench::FrameStats frames;
    int turning = 0;
    for (auto _ : state) {
        scene.KeepTurning();
        const auto start = Clock::now();
        scene.app->runtime().step();
        frames.add(Clock::now() - start);
        turning += scene.engine->isRotating;
    }
    frames.report(state);
    scene.ReportScene(state, turning);
}
BENCHMARK(BM_HeadlessScanFrame)
    ->ArgName("camera_frames")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);

#ifdef CUBEWISE_BENCH_WINDOW
test_support::XvfbServer xvfb;

void BM_WindowScanFrame(benchmark::State& state) {
    if (const std::string why = xvfb.ensure_display(); !why.empty()) {
        state.SkipWithError(("window frame skipped: " + why).c_str());
        return;
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ScanScene scene(true, state.range(0) != 0);
    if (!scene.error.empty()) {
        state.SkipWithError(("window frame skipped: " + scene.error).c_str());
        return;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    state.SetLabel(std::string(renderer ? renderer : "unknown renderer") +
                   (xvfb.started() ? " (own Xvfb)"
                                   : " (DISPLAY " + std::string(std::getenv("DISPLAY")) + ")"));
    // The late pass marks the end of the frame's input, camera and update work; drawing and
    // the swap follow.
    Clock::time_point updated;
    scene.app->runtime().add_late_pass(
        [&updated](platform::Runtime&, float) { updated = Clock::now(); });
    window_bench::FrameStats frames, updates, renders;
    int turning = 0;
    for (auto _ : state) {
        scene.KeepTurning();
        const auto start = Clock::now();
        scene.app->runtime().step();
        const auto end = Clock::now();
        frames.add(end - start);
        updates.add(updated - start);
        renders.add(end - updated);
        turning += scene.engine->isRotating;
    }
    frames.report(state);
    updates.report(state, "update_");
    renders.report(state, "draw_swap_");
    scene.ReportScene(state, turning);
}
BENCHMARK(BM_WindowScanFrame)
    ->ArgName("camera_frames")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
