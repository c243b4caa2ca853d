// The browser build's program: reads the page's query (page_options.h), builds the app with
// its screens on the browser backend and runs its frames from the browser's animation loop.
// With autopilot=1 it writes the lines of `cubewise app --autopilot` into the page; with
// screen=NAME it presses through to that screen and marks it shown on the page's body.
// Without the 3x3x3 tables in the page, they are prepared in the data folder once (in the
// background, from the first screen on) and read from there in later sessions.
#include <emscripten/emscripten.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "base/log.h"
#include "base/paths.h"
#include "cube/tables.h"
#include "platform/device.h"
#include "platform/rect_transform.h"
#include "platform/widgets.h"
#include "ui/app_harness.h"
#include "ui/autopilot_lines.h"
#include "web/page_bridge.h"
#include "web/page_options.h"

#ifdef CUBEWISE_WEB_BACKEND
#include "platform/web/accessible_layer.h"
#include "platform/web/user_data.h"
#include "platform/web/web_camera.h"
#endif

namespace {

// Where the page's preloaded files and the photos the user picked are.
constexpr const char* kResourceDir = "/resources";
constexpr const char* kPhotoDir = "/photos";
// As `cubewise app --screen`: the frames a screen may take to show, then to settle.
constexpr int kScreenFrames = 30 * 60 * 5;
constexpr int kSettleFrames = 20;
// Start-up work is measured as the page's user timings: the first frames, and any frame
// of the first minute over a long task's threshold.
constexpr int kMeasuredFrames = 3;
constexpr int kWatchedFrames = 30 * 60;
constexpr double kLongFrameMs = 50;

struct WebApp {
    web::PageOptions page;
    std::unique_ptr<ui::AppHarness> harness;
    std::optional<app::ScreenId> goal;
    bool press = true;
    int settle = -1;  // frames left to settle on the goal; -1: not reached yet
    std::string shownScreen;
    int shownFace = -1;
    std::string shownCamera;
    bool started = false;
    bool classicStarted = false;
    int buildSteps = 0;
};

WebApp* g_app = nullptr;

ui::AppHarnessOptions HarnessOptions(const web::PageOptions& page) {
    ui::AppHarnessOptions o;
#ifdef CUBEWISE_WEB_BACKEND
    o.window = true;
#endif
    o.demoSize = page.size;
    o.demoScramble = page.scramble;
    o.demoSeed = page.seed;
    o.autopilot = page.autopilot;
    o.staged = true;
    o.fixedClock = page.fixedClock.value_or(page.autopilot || !page.screen.empty());
    switch (page.camera) {
        case web::PageCamera::Demo:
            o.camera = "demo";
            break;
        case web::PageCamera::Photos:
            o.camera = std::string("photos:") + kPhotoDir;
            break;
        case web::PageCamera::Live:
#ifdef CUBEWISE_WEB_BACKEND
            o.makeCamera = [] { return std::make_unique<platform::web::BrowserCamera>(); };
#else
            throw std::invalid_argument("camera=live: this build has no browser camera");
#endif
            break;
        case web::PageCamera::None:
            break;
    }
    return o;
}

void Stop(const std::string& why) {
    emscripten_cancel_main_loop();
    web::PageFailed(why);
}

void Finish(WebApp& app, const std::string& text) {
    web::SetAutopilotResult(text, true);
    app.page.autopilot = false;  // reported once; the app keeps running for the eye
}

// The autopilot's end, as `cubewise app --autopilot` reports it.
void FollowAutopilot(WebApp& app) {
    ui::Autopilot& pilot = *app.harness->autopilot();
    const ui::AutopilotResult& r = pilot.result;
    if (r.done()) {
        Finish(app, r.failure.empty() ? ui::AutopilotLines(r) : "failure: " + r.failure + "\n");
        base::log_info("autopilot: frames: " + std::to_string(app.harness->frames()));
    } else if (app.harness->frames() > pilot.maxFrames + 1) {
        Finish(app, "failure: stopped before the road ended\n");
    }
}

// One frame of AppHarness::Reach.
void FollowGoal(WebApp& app) {
    ui::AppHarness& h = *app.harness;
    if (app.settle < 0) {
        if (h.Reached(*app.goal)) {
            app.settle = kSettleFrames;
        } else if (h.frames() > kScreenFrames) {
            web::SetBodyData("screenFailed", app.page.screen);
            Stop("the " + app.page.screen + " screen did not show within " +
                 std::to_string(kScreenFrames) + " frames");
            return;
        } else {
            if (app.press) h.Advance(*app.goal);
            app.press = !app.press;
        }
        return;
    }
    if (app.settle > 0 && --app.settle > 0) return;
    if (h.Reached(*app.goal)) {
        web::SetBodyData("screenShown", app.page.screen);
        app.goal.reset();  // the screen stays for the eye or a script
    } else {
        app.settle = -1;  // it moved on while settling; press on
    }
}

// The camera picture's size and the size it is shown at (canvas units), for the page's tests
// of its aspect.
void ShowCameraShape(WebApp& app) {
    platform::Node* preview = app.harness->launcher().scan().CameraImage();
    const auto* image = preview ? preview->get_component<platform::Image>() : nullptr;
    if (!image || !image->texture || image->texture->rgba.empty() || !preview->active_in_scene())
        return;
    const glm::ivec2 screen = app.harness->runtime().input().screen_size();
    const std::optional<platform::Rect> shown = platform::canvas_rect(*preview, screen);
    if (!shown) return;
    const cv::Mat& picture = image->texture->rgba;
    const std::string text = std::to_string(picture.cols) + "x" + std::to_string(picture.rows) +
                             " " + std::to_string(static_cast<int>(shown->size.x)) + "x" +
                             std::to_string(static_cast<int>(shown->size.y));
    if (text != app.shownCamera) web::SetBodyData("camera", app.shownCamera = text);
}

void ShowState(WebApp& app) {
    const std::optional<app::ScreenId> screen = app.harness->Showing();
    const std::string name = screen ? ui::DestinationName(*screen) : "";
    if (name != app.shownScreen) web::SetBodyData("screen", app.shownScreen = name);
#ifndef CUBEWISE_WEB_CLASSIC_TABLES
    if (!name.empty() && !app.classicStarted) {
        app.classicStarted = true;
        app.harness->launcher().tables().StartClassicPreparation(
            [] { cube::prepare_classic_tables(); });
    }
#endif
    const int face = app.harness->launcher().faces().Road().recognitionFace;
    if (face != app.shownFace) web::SetBodyData("face", std::to_string(app.shownFace = face));
    ShowCameraShape(app);
}

void CannotStart(WebApp& app, const std::exception& e) {
    if (app.page.autopilot)
        web::SetAutopilotResult(std::string("failure: ") + e.what() + "\n", true);
    web::PageFailed(std::string("The app cannot start: ") + e.what());
}

// One step of the app's construction; false when it failed (the page says why).
bool BuildStep(WebApp& app) {
    try {
        app.harness->BuildNext();
    } catch (const std::exception& e) {
        CannotStart(app, e);
        return false;
    }
#ifdef CUBEWISE_WEB_BACKEND
    // The texts announced as they change: the scan hint and the face it asks for, the
    // playback step, the notices.
    if (app.harness->Built())
        platform::web::install_accessible_layer(
            app.harness->runtime(), {"Hint", "Tip2", "resultText", "Toast", "NoticeText"});
#endif
    return true;
}

void Frame(void*) {
    WebApp& app = *g_app;
    const double start = web::PageNow();
    try {
        // The app is built a step a frame; the page's loading screen shows meanwhile.
        if (!app.harness->Built()) {
            if (!BuildStep(app)) emscripten_cancel_main_loop();
            web::MeasureSince("cw step " + std::to_string(++app.buildSteps), start);
            return;
        }
        if (!app.harness->Step()) {
            emscripten_cancel_main_loop();
            return;
        }
        if (!app.started) {
            app.started = true;
            web::PageStarted();
        }
        ShowState(app);
        if (app.page.autopilot) FollowAutopilot(app);
        if (app.goal) FollowGoal(app);
        const int frame = app.harness->frames();
        if (frame <= kMeasuredFrames ||
            (frame <= kWatchedFrames && web::PageNow() - start > kLongFrameMs))
            web::MeasureSince("cw frame " + std::to_string(frame), start);
    } catch (const std::exception& e) {
        if (app.page.autopilot) Finish(app, std::string("failure: ") + e.what() + "\n");
        Stop(std::string("The app stopped: ") + e.what());
    }
}

}  // namespace

int main() {
    base::set_resource_dir(kResourceDir);
#ifndef CUBEWISE_WEB_CLASSIC_TABLES
    cube::keep_classic_tables_in(base::data_dir() / "Classic");
#endif
#ifdef CUBEWISE_WEB_BACKEND
    platform::web::log_to_console();
#endif
    auto app = std::make_unique<WebApp>();
    const double start = web::PageNow();
    try {
        app->page = web::ParsePageOptions(web::PageQuery());
        if (!app->page.lang.empty()) platform::set_language_override(app->page.lang);
        if (!app->page.screen.empty()) {
            app->goal = ui::DestinationFromName(app->page.screen);
            if (!app->goal)
                throw std::invalid_argument("screen: no screen named " + app->page.screen);
        }
        app->harness = std::make_unique<ui::AppHarness>(HarnessOptions(app->page));
        web::SetPageLanguage(web::PageLanguageTag(platform::system_language()));
        if (app->page.autopilot) web::SetAutopilotResult("", false);
        web::MeasureSince("cw main", start);
    } catch (const std::exception& e) {
        CannotStart(*app, e);
        return 1;
    }
    g_app = app.release();  // lives as long as the page
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
    return 0;
}
