/*
 * Builds an app's parts from its options, filling in defaults for those left empty, and drives
 * them frame by frame. step() sends one frame's time through updates, routines and late passes,
 * after input has reached the widgets and handlers, so later stages see what earlier ones changed.
 * run() repeats step() until its count is reached or the backend quits.
 */
#include "platform/runtime.h"

#include "base/paths.h"
#include "platform/draw_builder.h"

namespace platform {
namespace {

std::unique_ptr<Clock> or_steady(std::unique_ptr<Clock> c) {
    return c ? std::move(c) : std::make_unique<SteadyClock>();
}

}  // namespace

// timer_ is built from *clock_, so clock_ must stay declared before it.
Runtime::Runtime(RuntimeOptions o)
    : clock_(or_steady(std::move(o.clock))),
      timer_(*clock_, o.frames_per_second),
      pace_(o.pace),
      resources_(o.resource_dir.empty() ? base::resource_dir() : o.resource_dir),
      settings_(o.settings_file.empty() ? SettingsStore::default_file() : o.settings_file),
      backend_(o.backend ? std::move(o.backend) : std::make_unique<NullBackend>()) {
    // Without services from the backend the default object stays, so services_ is never null.
    if (std::unique_ptr<Services> own = backend_->own_services()) services_ = std::move(own);
}

Runtime::~Runtime() {
    if (camera_) camera_->stop();
    routines_.stop_all();
}

void Runtime::set_camera(std::unique_ptr<CameraSource> camera) {
    if (camera_) camera_->stop();
    camera_ = std::move(camera);
}

void Runtime::set_services(std::unique_ptr<Services> services) {
    if (services) services_ = std::move(services);
}

int Runtime::add_input_handler(std::function<void(const InputEvent&)> handler) {
    if (!handler) return 0;
    // Ids start at 1, which leaves 0 to mean that an empty handler was refused.
    input_handlers_.emplace_back(next_handler_id_, std::move(handler));
    return next_handler_id_++;
}

void Runtime::remove_input_handler(int id) {
    std::erase_if(input_handlers_, [id](const auto& h) { return h.first == id; });
}

void Runtime::add_late_pass(std::function<void(Runtime&, float)> pass) {
    if (pass) late_passes_.push_back(std::move(pass));
}

bool Runtime::step() {
    const FrameTime t = pace_ ? timer_.next_frame() : timer_.tick();
    // Holds in the first frame, as attached_services_ starts null, and again after set_services()
    // swaps the object.
    if (attached_services_ != services_.get()) {
        backend_->attach(*services_);
        attached_services_ = services_.get();
    }
    // A quit seen here still lets the frame finish; it is only reported on return.
    const bool go_on = backend_->pump(input_);
    input_.begin_frame();
    if (camera_) camera_->poll();
    ui_.process(scene_, input_);
    if (event_pass_) event_pass_(*this);
    if (!input_handlers_.empty()) {
        // A handler may add or remove handlers; the frame's set is the one at its start.
        const auto handlers = input_handlers_;
        for (const InputEvent& e : input_.events())
            for (const auto& h : handlers) h.second(e);
    }
    scene_.update(t);
    routines_.resume(t.delta);
    for (auto& pass : late_passes_) pass(*this, t.delta);
    scene_.collect();
    if (backend_->draws()) {
        build_draw_list(scene_, input_.screen_size(), backend_->font_metrics(), draw_list_);
        backend_->render(draw_list_);
    }
    return go_on && !backend_->wants_quit();
}

int Runtime::run(int frames) {
    int n = 0;
    while (n < frames) {
        // Counted before the step, so the quitting frame is included: run(10) with a quit in the
        // third step returns 3.
        ++n;
        if (!step()) break;
    }
    return n;
}

}  // namespace platform
