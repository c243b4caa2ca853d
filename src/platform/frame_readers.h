#pragma once
// Frame readers (platform_camera target, the only one that links OpenCV's video input):
// pictures, a folder of pictures, a video file or a V4L2 device, read on ReaderCamera's worker.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/camera_source.h"

namespace platform {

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

// Plays pictures in a loop, each read when its turn comes through the checked picture reader
// (size limit from the header, EXIF orientation, at most the camera's size) and kept while
// the decoded pictures stay small. Pictures that cannot be read are skipped with a log line;
// open() fails when none can.
std::unique_ptr<FrameReader> picture_reader(std::vector<std::string> files, double fps = 10);
// The pictures (.png, .jpg, .jpeg, .bmp, .webp) of a folder, in name order.
std::unique_ptr<FrameReader> folder_reader(const std::string& folder, double fps = 10);
// A video file, played in a loop.
std::unique_ptr<FrameReader> video_reader(const std::string& file);
// A V4L2 capture device such as "/dev/video0".
std::unique_ptr<FrameReader> device_reader(const std::string& device);

// The first V4L2 capture device present ("/dev/video0" .. "/dev/video9"), if any.
std::optional<std::string> find_camera_device();
// Every V4L2 capture device present ("/dev/video0" .. "/dev/video9"), in order.
std::vector<std::string> find_camera_devices();

// Picks the reader for a path: a folder, a picture, a /dev/video* device or a video file.
// Returns null with a reason in `why` when the path does not exist.
std::unique_ptr<FrameReader> reader_for_path(const std::string& path, std::string* why = nullptr);

}  // namespace platform
