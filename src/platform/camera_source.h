#pragma once
// Camera sources: something that, once asked to play, delivers 8-bit RGBA frames and tells
// the app that it started, was released or failed. The app polls it once per frame on the
// main thread; events and frames arrive only there. The readers of pictures, videos and
// devices live in the platform_camera target (frame_readers.h, reader_camera.h).
#include <functional>
#include <memory>
#include <string>

#include <opencv2/core.hpp>

namespace platform {

enum class CameraError { None = 0, NotFound = 1, OpenFailed = 2, ReadFailed = 3, Permission = 4 };
const char* to_string(CameraError error);

class CameraSource {
  public:
    struct Events {
        std::function<void()> initialized;
        std::function<void()> disposed;
        std::function<void(CameraError)> error;
    };

    virtual ~CameraSource() = default;
    void set_events(Events events) { events_ = std::move(events); }

    // Asks the source to start; the outcome arrives as `initialized` or `error` in a later
    // poll(). Playing while playing does nothing.
    virtual void play() = 0;
    // Releases the source; `disposed` runs before stop() returns if it was playing.
    virtual void stop() = 0;
    virtual bool is_playing() const = 0;
    virtual bool permission_granted() const { return true; }
    virtual std::string describe() const = 0;

    // Main thread, once per frame: delivers pending events and takes the newest frame.
    virtual void poll() = 0;
    bool did_update_this_frame() const { return updated_; }
    // The newest frame (CV_8UC4, RGBA); empty before the first one.
    const cv::Mat& frame() const { return frame_; }

  protected:
    Events events_;
    cv::Mat frame_;
    bool updated_ = false;
};

}  // namespace platform
