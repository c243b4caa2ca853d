// Frames of the app with a layer of the 4x4x4 cube view always turning, on two screens: the
// scan screen after the cube was found (the demo camera's preview behind it) and the playback
// screen playing the solution (its step list scrolling along). Targets: a window frame under
// Xvfb with Mesa's software renderer (update, draw and buffer swap) at most 20 ms on the scan
// screen, and a playback frame no slower than a scan frame at the same window size; a
// headless frame of either at most 1 ms. The frame-rate cap is off: app time advances one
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
#include "platform/widgets.h"
#include "ui/app_harness.h"
#include "ui/panel_solve.h"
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

// The screens timed: the scan screen with the cube found, or the solution playing.
enum class Screen { Scan = 0, Playback = 1 };

const char* NameOf(Screen screen) {
    return screen == Screen::Scan ? "scan" : "playback";
}

// The app driven to `screen` with the 4x4x4 view built; `error` says why not.
struct FrameScene {
    fs::path dir;
    std::unique_ptr<ui::AppHarness> app;
    view::RotateLayers* engine = nullptr;
    Screen screen;
    std::string error;

    // `cameraFrames` (scan screen): the demo camera goes on delivering a picture every frame
    // (drawn and read on the frame thread, the worst case); otherwise it stops once the
    // screen shows and the last preview stays on screen. `size`: the window's, if given.
    FrameScene(bool window, Screen shown, bool cameraFrames,
               std::optional<glm::ivec2> size = std::nullopt)
        : screen(shown) {
        dir = fs::temp_directory_path() /
              (window ? "cubewise_bench_window" : "cubewise_bench_headless");
        fs::remove_all(dir);
        fs::create_directories(dir);
        base::set_data_dir(dir);
        base::set_log_sink({});
        ui::AppHarnessOptions options;
        options.window = window;
        options.windowSize = size;
        options.fixedClock = true;  // one frame interval per step, no sleep
        options.camera = "demo";
        options.demoSize = 4;
        options.demoScramble = kScramble;
        options.settingsFile = dir / "settings.json";
        if (screen == Screen::Scan)  // the 4x4x4 tables are wanted for the playback only
            options.configure = [](app::GameLauncher& launcher) {
                launcher.tables().SetWork([] {});
            };
        try {
            app = std::make_unique<ui::AppHarness>(std::move(options));
        } catch (const std::exception& e) {
            error = e.what();
            return;
        }
        const app::ScreenId id =
            screen == Screen::Scan ? app::ScreenId::Main : app::ScreenId::Solve;
        if (!app->Reach(id, screen == Screen::Scan ? 3000 : 20000)) {
            error = std::string("the ") + NameOf(screen) +
                    " screen was not reached; showing:" + ShownPanels() + " after " +
                    std::to_string(app->frames()) + " frames";
            return;
        }
        platform::Node* viewNode = app->launcher().faces().CubeViewNode();
        engine = viewNode ? viewNode->get_component<view::RotateLayers>() : nullptr;
        if (!engine || engine->Size() != 4) {
            error = "no 4x4x4 cube view on the " + std::string(NameOf(screen)) + " screen";
            engine = nullptr;
            return;
        }
        if (!cameraFrames && app->runtime().camera()) app->runtime().camera()->stop();
        if (screen == Screen::Playback) {
            platform::Node* panel = app->launcher().screens().GetPanel("PanelSolve");
            if (!panel || !platform::click_by_name(*panel, ui::SolveButton::kPlay)) {
                error = "the playback's Play button could not be pressed";
                return;
            }
        }
        // Into a turn before the first timed frame.
        KeepTurning();
        app->Step(2);
    }
    ~FrameScene() {
        app.reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Scan: queues moves whenever the queue runs dry, so a turn is always under way.
    // Playback: the solution plays itself; from its end it starts again at the first move.
    void KeepTurning() {
        if (screen == Screen::Scan) {
            if (engine->queue.size() < 2)
                for (const char* m : kMoves) engine->queue.push_back(m);
            return;
        }
        platform::Node* node = app->launcher().screens().GetPanel("PanelSolve");
        auto* panel = node ? node->get_component<ui::PanelSolve>() : nullptr;
        if (panel && !panel->autoRotate && !panel->MoveUnderWay() && panel->JumpTo(0))
            platform::click_by_name(*node, ui::SolveButton::kPlay);
    }
    std::string ShownPanels() {
        std::string shown;
        std::vector<std::string> names = app::ScreenTable::PanelNames();
        names.insert(names.end(), {"PanelLoading", "PanelErrorPro"});
        for (const std::string& name : names) {
            platform::Node* panel = app->launcher().screens().GetPanel(name);
            if (panel && panel->active_in_scene()) shown += " " + name;
        }
        return shown;
    }
    bool Shown() {
        platform::Node* panel =
            app->launcher().screens().GetPanel(screen == Screen::Scan ? "PanelMain" : "PanelSolve");
        return panel && panel->active_in_scene();
    }
    // Counters that show the timed frames ran the scene described above.
    void ReportScene(benchmark::State& state, int turningFrames) {
        state.counters["turning_frames"] = turningFrames;
        state.counters["screen_shown"] = Shown() ? 1 : 0;
        state.counters["preview"] = app->launcher().camera().cameraTexture.empty() ? 0 : 1;
        state.counters["draw_commands"] =
            static_cast<double>(app->runtime().draw_list().commands.size());
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    FrameScene scene(false, screen, state.range(1) != 0);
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
BENCHMARK(BM_HeadlessFrame)
    ->ArgNames({"playback", "camera_frames"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);

#ifdef CUBEWISE_BENCH_WINDOW
test_support::XvfbServer xvfb;

// Args: screen (0 scan, 1 playback), camera frames, window width and height.
void BM_WindowFrame(benchmark::State& state) {
    if (const std::string why = xvfb.ensure_display(); !why.empty()) {
        state.SkipWithError(("window frame skipped: " + why).c_str());
        return;
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto screen = static_cast<Screen>(state.range(0));
    FrameScene scene(
        true, screen, state.range(1) != 0,
        glm::ivec2(static_cast<int>(state.range(2)), static_cast<int>(state.range(3))));
    if (!scene.error.empty()) {
        state.SkipWithError(("window frame skipped: " + scene.error).c_str());
        return;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    state.SetLabel(std::string(NameOf(screen)) + ", " +
                   std::string(renderer ? renderer : "unknown renderer") +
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
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"playback", "camera_frames", "w", "h"})
    ->Args({0, 0, 540, 960})
    ->Args({0, 1, 540, 960})
    ->Args({1, 0, 540, 960})
    ->Args({0, 0, 675, 1200})
    ->Args({1, 0, 675, 1200})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
