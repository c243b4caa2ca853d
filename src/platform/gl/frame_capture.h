#pragma once
// Screenshots of the drawn frame: one asked for by the app (the next frame; the run goes on),
// or the one a run was started for (after N frames; the run then stops).
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

namespace platform::gl {

// Saves the current framebuffer (size in pixels) as a PNG; false with a reason on failure.
bool save_framebuffer_png(const std::filesystem::path& file, glm::ivec2 size, std::string* error);

class FrameCapture {
  public:
    // `file` empty: no screenshot at start-up.
    FrameCapture(std::filesystem::path file, int after_frames)
        : file_(std::move(file)), after_frames_(after_frames) {}

    void next_frame(const std::filesystem::path& file) {
        next_ = file;
        written_ = false;
    }
    // Called once a frame is drawn (before it is shown); saves it when a screenshot is due.
    // True when the run was started for this screenshot and should now stop.
    bool frame_drawn(glm::ivec2 drawable);

    int frames() const { return frames_; }
    // A screenshot is still to be taken (so every frame is to be drawn).
    bool pending() const {
        return !next_.empty() || (!file_.empty() && !written_ && error_.empty());
    }
    bool written() const { return written_; }
    // Why the last screenshot failed, empty otherwise.
    const std::string& error() const { return error_; }

  private:
    std::filesystem::path file_;
    int after_frames_;
    std::filesystem::path next_;
    int frames_ = 0;
    bool written_ = false;
    std::string error_;
};

}  // namespace platform::gl
