#pragma once
// A backend connects the headless platform core to a screen. The core owns the scene, the
// frame loop, text layout and the draw order; a backend only feeds input in and executes the
// draw list the core built. To add one (a browser canvas, a phone view), implement:
//
//   pump(input)        Once per frame, before anything runs: move the window's pending events
//                      into `input` (Input's event side: pointer, touches, keys with
//                      modifiers, wheel, typed text, window size and position) and set the
//                      drawable size with input.set_screen_size(). Coordinates are drawable
//                      pixels, origin bottom left, y up. Return false once the user asked to
//                      quit. Keep the translation from native events a pure function so it
//                      can be tested without a display.
//   font_metrics()     The glyph advances (pixels at a pixel size) of the fonts the backend
//                      renders with; the core lays texts out with them. Each glyph arrives in
//                      the draw list as a pen origin on the baseline and a pixel size; the
//                      backend places its bitmap there with the font's bearing.
//   draws()            True when render() wants a draw list; false skips building one.
//   render(list)       Execute the commands of draw_list.h in order: clears, one mesh pass
//                      per scene camera, 2D quads and glyph runs in canvas units over the
//                      UiBegin canvas, clip rectangles. Cache GPU copies of meshes, sprites
//                      and textures by their shared pointers (a Texture re-uploads when its
//                      version changes) and free them once their owners are gone.
//
// Optional: wants_quit() to stop the loop from the backend's side; own_services() for a
// platform with system services of its own (the browser's); attach(services) to give the app
// sound and clipboard; set_clipboard()/clipboard() for the system clipboard;
// capture_next_frame() for screenshots; window_scale() and window_position() for HiDPI
// screens and for remembering the placement.
//
// To make it the program's window backend, define platform::make_window_backend()
// (window_backend.h) in its target and link that target into ui instead of platform_sdl.
//
// NullBackend runs everything headless: no input of its own (tests queue events on Input),
// fixed font metrics, an in-memory clipboard, and, when asked to record, the last draw list.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/draw_list.h"
#include "platform/font_metrics.h"
#include "platform/services.h"

namespace platform {

class Input;

class Backend {
  public:
    virtual ~Backend() = default;
    // Moves pending window events into `input`; false once the user asked to quit.
    virtual bool pump(Input& input) = 0;
    virtual FontMetrics& font_metrics() = 0;
    // Start-up work a backend may leave for later, one piece per call (a caller spreading
    // its start over frames); false once none is left. What is left is done when needed.
    virtual bool prepare_next() { return false; }
    virtual bool draws() const { return true; }
    // Draws the frame that has just run.
    virtual void render(const DrawList& list) = 0;
    // True once the backend is done (the window closed, a screenshot taken): the frame loop
    // stops after the current frame.
    virtual bool wants_quit() const { return false; }
    // The system services of the backend's platform, when it has its own (asked once, when
    // the runtime starts); null keeps the desktop ones.
    virtual std::unique_ptr<Services> own_services() { return nullptr; }
    // Gives services that have none the backend's sound and clipboard (called for each new
    // set of services before its first frame).
    virtual void attach(Services&) {}

    // The system clipboard; false / empty when there is none.
    virtual bool set_clipboard(const std::string&) { return false; }
    virtual std::optional<std::string> clipboard() const { return std::nullopt; }

    // Saves the next drawn frame as PNG. Returns why it cannot, empty when it is queued;
    // after the frame, capture_error() tells whether it was written.
    virtual std::string capture_next_frame(const std::filesystem::path&) {
        return "the app runs without a window";
    }
    virtual bool capture_written() const { return false; }
    virtual std::string capture_error() const { return "the app runs without a window"; }

    // Drawable pixels per window unit (2 on a HiDPI screen).
    virtual float window_scale() const { return 1; }
    // The window's top-left corner on the desktop, when the backend has one.
    virtual std::optional<glm::ivec2> window_position() const { return std::nullopt; }
};

class NullBackend final : public Backend {
  public:
    // With `record`, each frame's draw list is built and kept (see last_draw_list()).
    explicit NullBackend(bool record = false) : record_(record) {}
    bool pump(Input&) override { return true; }
    FontMetrics& font_metrics() override { return metrics_; }
    bool draws() const override { return record_; }
    void render(const DrawList& list) override { last_ = list; }
    bool set_clipboard(const std::string& text) override {
        clipboard_ = text;
        return true;
    }
    std::optional<std::string> clipboard() const override { return clipboard_; }
    const DrawList& last_draw_list() const { return last_; }

  private:
    bool record_;
    FixedFontMetrics metrics_;
    DrawList last_;
    std::optional<std::string> clipboard_;
};

// What the app asks of a window backend (platform/window_backend.h makes one).
struct WindowRequest {
    int width = 540;
    int height = 960;
    std::optional<glm::ivec2> position;  // empty: centred
    std::string title = "Cubewise";
    std::filesystem::path screenshot;  // empty: none; else saved after N frames, then quit
    int screenshot_frames = 1;
    bool hidden = false;
};

}  // namespace platform
