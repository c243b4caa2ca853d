#pragma once
// The SDL2 window: portrait 540 x 960 by default and resizable, an OpenGL 3.3 core context
// without vertical sync (the frame loop caps the rate). Mouse and touch become the input's
// touches and pointer, key presses its typed text; sounds play through SDL audio; sharing
// goes to the clipboard. With a screenshot path it saves the window after N frames as PNG
// and then asks the frame loop to stop.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/services.h"

namespace platform::sdl {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Cubewise";
    std::filesystem::path screenshot;  // empty: none
    int screenshot_frames = 1;         // frames drawn before the screenshot is taken
    bool hidden = false;
};

class SdlBackend final : public Backend {
  public:
    // Throws std::runtime_error when no window or no OpenGL 3.3 context can be had (no
    // display, no driver).
    explicit SdlBackend(WindowOptions options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool pump(Input& input) override;
    void render(Runtime& runtime) override;
    bool wants_quit() const override { return quit_; }

    void play_sound(Sound sound);
    bool set_clipboard(const std::string& text);
    // Gives the runtime's services the window's sound and clipboard (done at the first frame
    // for services that have none).
    void attach(Services& services);

    // Saves the next drawn frame as PNG; the frame loop goes on.
    void screenshot_next_frame(const std::filesystem::path& file);

    int frames_drawn() const { return frames_; }
    bool screenshot_written() const { return screenshot_written_; }
    // Why the screenshot failed, empty otherwise.
    const std::string& screenshot_error() const { return screenshot_error_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    WindowOptions options_;
    int frames_ = 0;
    bool quit_ = false;
    std::filesystem::path next_screenshot_;
    bool screenshot_written_ = false;
    std::string screenshot_error_;
};

// Saves the current GL framebuffer (size in pixels) as a PNG; false with a reason on failure.
bool save_framebuffer_png(const std::filesystem::path& file, int width, int height,
                          std::string* error);

}  // namespace platform::sdl
