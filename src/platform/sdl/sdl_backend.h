#pragma once
// The SDL2 window: portrait 540 x 960 by default and resizable, an OpenGL 3.3 core context
// without vertical sync (the frame loop caps the rate). SDL events become platform input
// (event_translation.h); the core's draw lists are executed by the shared gl::Renderer; glyphs
// come from the FreeType atlas; sounds play through SDL audio; the clipboard is the
// system's. With a screenshot path it saves the window after N frames as PNG and then asks
// the frame loop to stop.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/gl/frame_capture.h"
#include "platform/services.h"

namespace platform::sdl {

using WindowOptions = WindowRequest;

class SdlBackend final : public Backend {
  public:
    // Throws std::runtime_error when no window or no OpenGL 3.3 context can be had (no
    // display, no driver).
    explicit SdlBackend(WindowOptions options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool pump(Input& input) override;
    FontMetrics& font_metrics() override;
    void render(const DrawList& list) override;
    bool wants_quit() const override { return quit_; }
    // Gives services that have none the window's sound and clipboard.
    void attach(Services& services) override;
    bool set_clipboard(const std::string& text) override;
    std::optional<std::string> clipboard() const override;
    std::string capture_next_frame(const std::filesystem::path& file) override;
    bool capture_written() const override { return capture_.written(); }
    std::string capture_error() const override { return capture_.error(); }
    float window_scale() const override;
    std::optional<glm::ivec2> window_position() const override;

    void play_sound(Sound sound);
    // Saves the next drawn frame as PNG; the frame loop goes on.
    void screenshot_next_frame(const std::filesystem::path& file) { capture_next_frame(file); }

    int frames_drawn() const { return capture_.frames(); }
    bool screenshot_written() const { return capture_.written(); }
    // Why the screenshot failed, empty otherwise.
    const std::string& screenshot_error() const { return capture_.error(); }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    WindowOptions options_;
    gl::FrameCapture capture_{options_.screenshot, options_.screenshot_frames};
    bool quit_ = false;
};

}  // namespace platform::sdl
