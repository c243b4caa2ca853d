#pragma once
// Camera sources: something that, once asked to play, delivers 8-bit RGBA frames and tells
// the app that it started, was released or failed. The app polls it once per frame on the
// main thread; events and frames arrive only there.
#include <functional>
#include <memory>
#include <optional>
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

// Reads frames from one place; used by ReaderCamera on its worker thread.
class FrameReader {
  public:
    virtual ~FrameReader() = default;
    // Opens the source; CameraError::None on success.
    virtual CameraError open() = 0;
    // The next frame as RGBA; nullopt when no frame can be had.
    virtual std::optional<cv::Mat> read() = 0;
    virtual void close() {}
    // Pace for sources that are not paced by hardware; 0 means read() blocks by itself.
    virtual double frames_per_second() const = 0;
    virtual std::string describe() const = 0;
};

// Plays pictures in a loop (decoded once, handed out as copies). Pictures that cannot be
// read are skipped with a log line; open() fails when none is left.
std::unique_ptr<FrameReader> picture_reader(std::vector<std::string> files, double fps = 10);
// The pictures (.png, .jpg, .jpeg, .bmp) of a folder, in name order.
std::unique_ptr<FrameReader> folder_reader(const std::string& folder, double fps = 10);
// A video file, played in a loop.
std::unique_ptr<FrameReader> video_reader(const std::string& file);
// A V4L2 capture device such as "/dev/video0".
std::unique_ptr<FrameReader> device_reader(const std::string& device);

// The first V4L2 capture device present ("/dev/video0" .. "/dev/video9"), if any.
std::optional<std::string> find_camera_device();

// Picks the reader for a path: a folder, a picture, a /dev/video* device or a video file.
// Returns null with a reason in `why` when the path does not exist.
std::unique_ptr<FrameReader> reader_for_path(const std::string& path, std::string* why = nullptr);

}  // namespace platform
