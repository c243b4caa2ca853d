#pragma once
// One running app: the scene, the routine scheduler, input, the frame timer, the settings
// store, the resources and the camera source, stepped frame by frame. The order of a frame:
// input, camera poll, widget events, input handlers, component updates, routines,
// animations, destruction of nodes destroyed during the frame, the draw list, drawing.
#include <functional>
#include <memory>

#include "platform/backend.h"
#include "platform/camera_source.h"
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/ui_events.h"

namespace platform {

struct RuntimeOptions {
    std::filesystem::path resource_dir;   // empty: base::resource_dir()
    std::filesystem::path settings_file;  // empty: SettingsStore::default_file()
    std::unique_ptr<Clock> clock;         // empty: a steady clock
    std::unique_ptr<Backend> backend;     // empty: the null backend
    int frames_per_second = FrameTimer::kDefaultFramesPerSecond;
    // Wait out the rest of each frame interval (the frame-rate cap). Tests on a fixed clock
    // may leave it on: the fixed clock then advances by exactly one interval per frame.
    bool pace = true;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Scene& scene() { return scene_; }
    Scheduler& routines() { return routines_; }
    Input& input() { return input_; }
    SettingsStore& settings() { return settings_; }
    Resources& resources() { return resources_; }
    Clock& clock() { return *clock_; }
    FrameTimer& timer() { return timer_; }
    const FrameTime& time() const { return timer_.current(); }
    Backend& backend() { return *backend_; }
    Services& services() { return *services_; }
    void set_services(std::unique_ptr<Services> services);
    UiEvents& ui() { return ui_; }

    CameraSource* camera() { return camera_.get(); }
    void set_camera(std::unique_ptr<CameraSource> camera);

    // Extra work right after the widget events of the frame.
    void set_event_pass(std::function<void(Runtime&)> pass) { event_pass_ = std::move(pass); }
    // Called for each of the frame's desktop events (keys, wheel, drags, resizes), in order,
    // right after the widget events. Returns an id for remove_input_handler().
    int add_input_handler(std::function<void(const InputEvent&)> handler);
    void remove_input_handler(int id);
    // The draw list of the last frame (empty when the backend does not draw).
    const DrawList& draw_list() const { return draw_list_; }

    // Extra work after the routines.
    void add_late_pass(std::function<void(Runtime&, float delta)> pass);

    // Runs one frame; false once the backend reports that the user quit.
    bool step();
    // Runs `frames` frames or until quit; returns the number run.
    int run(int frames);

  private:
    std::unique_ptr<Clock> clock_;
    FrameTimer timer_;
    bool pace_;
    Resources resources_;
    SettingsStore settings_;
    std::unique_ptr<Backend> backend_;
    Scheduler routines_;
    Input input_;
    std::unique_ptr<CameraSource> camera_;
    std::unique_ptr<Services> services_ = std::make_unique<Services>();
    UiEvents ui_;
    // Last, so it goes first: components' on_destroy may still use everything above.
    Scene scene_;
    std::function<void(Runtime&)> event_pass_;
    std::vector<std::pair<int, std::function<void(const InputEvent&)>>> input_handlers_;
    int next_handler_id_ = 1;
    DrawList draw_list_;
    Services* attached_services_ = nullptr;
    std::vector<std::function<void(Runtime&, float)>> late_passes_;
};

}  // namespace platform
