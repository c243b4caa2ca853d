#pragma once
// A camera source over the browser's getUserMedia: the rear camera preferred, pictures taken
// from a hidden <video> when it has a new one: copied out in their own pixel format through
// a VideoFrame where the browser has them (converted here), else drawn into a 2D canvas and
// read as RGBA. switch_camera() moves to the next camera the browser lists (or to the
// other facing when it lists one). A refused permission, no camera or a page that may not
// use cameras arrive as the camera's error, with a sentence for the user in error_message().
#include <string>
#include <vector>

#include "platform/camera_source.h"

namespace platform::web {

class BrowserCamera final : public CameraSource {
  public:
    enum class Facing { Environment, User };
    static constexpr int kMaxSide = 4096;

    explicit BrowserCamera(Facing facing = Facing::Environment);
    ~BrowserCamera() override;
    BrowserCamera(const BrowserCamera&) = delete;
    BrowserCamera& operator=(const BrowserCamera&) = delete;

    void play() override;
    void stop() override;
    bool is_playing() const override { return playing_; }
    bool permission_granted() const override { return !refused_; }
    std::string describe() const override;
    void poll() override;

    // Moves to the next camera. A playing camera stops (disposed) and plays on the next one
    // (initialized again, maybe with another picture size).
    void switch_camera();
    // The number of cameras the browser lists (known once one has played).
    int camera_count() const;
    // Why the camera failed, for the user; empty when it did not.
    const std::string& error_message() const { return error_message_; }

    // The camera the page's own controls act on (the newest one), or null.
    static BrowserCamera* active();

  private:
    void start();
    void fail(const std::string& dom_name);
    bool grab();

    Facing facing_;
    int device_ = -1;  // index in the browser's list; -1: by facing
    bool playing_ = false;
    bool started_ = false;
    bool refused_ = false;
    std::string error_message_;
    std::vector<unsigned char> picture_;  // a picture in the browser's format
};

}  // namespace platform::web
