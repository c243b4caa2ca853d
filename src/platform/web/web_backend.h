#pragma once
// The browser window: a WebGL2 context on the page's canvas (#canvas), which the page sizes
// with CSS; its drawable size follows the CSS size times devicePixelRatio. DOM events become
// platform input (browser_events.h); the core's draw lists are executed by the shared gl::Renderer;
// glyphs come from the browser's canvas text; sounds play through Web Audio; the clipboard is
// the browser's where it allows (written through navigator.clipboard, read from paste
// events) and in memory otherwise. With a screenshot path it saves the canvas after N frames
// as PNG (into the in-memory file system) and then asks the frame loop to stop.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/gl/frame_capture.h"
#include "platform/services.h"
#include "platform/web/browser_events.h"

namespace platform::web {

class WebBackend final : public Backend {
  public:
    static constexpr const char* kCanvas = "#canvas";

    // Throws std::runtime_error when the page has no canvas or the browser no WebGL2.
    explicit WebBackend(WindowRequest request = {});
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    bool pump(Input& input) override;
    bool prepare_next() override;
    FontMetrics& font_metrics() override;
    void render(const DrawList& list) override;
    bool wants_quit() const override { return quit_; }
    std::unique_ptr<Services> own_services() override;
    void attach(Services& services) override;
    bool set_clipboard(const std::string& text) override;
    std::optional<std::string> clipboard() const override;
    std::string capture_next_frame(const std::filesystem::path& file) override;
    bool capture_written() const override { return capture_.written(); }
    std::string capture_error() const override { return capture_.error(); }
    float window_scale() const override;

    void play_sound(Sound sound);
    int frames_drawn() const { return capture_.frames(); }

    // Called by the DOM event handlers.
    void queue(BrowserEvent event) { events_.push_back(std::move(event)); }
    void context_lost() { context_lost_ = true; }
    void context_restored();

  private:
    struct Impl;
    CanvasMetrics measure() const;

    std::unique_ptr<Impl> impl_;
    WindowRequest request_;
    std::vector<BrowserEvent> events_;
    ClickCounter clicks_;
    gl::FrameCapture capture_{request_.screenshot, request_.screenshot_frames};
    bool quit_ = false;
    bool context_lost_ = false;
};

}  // namespace platform::web
