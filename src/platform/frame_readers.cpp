/*
 * Turns pictures, folders, video files and V4L2 devices into RGBA frames behind the FrameReader
 * interface. PictureReader decodes still images and loops over them; CaptureReader wraps
 * cv::VideoCapture for files and devices. The factory functions choose and configure a reader
 * without opening it, so decoding and device errors show up in open() or read(). Callers run
 * open() before the first read().
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include <opencv2/videoio.hpp>

#include "base/log.h"
#include "platform/frame_readers.h"
#include "platform/resources.h"
#include "vision/image_file.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxPictures = 1000;  // names listed from a folder

// Lower case lets ".JPG" match ".jpg". The unsigned char parameter matters because std::tolower is
// undefined for negative values.
std::string lower_extension(const fs::path& p) {
    std::string e = p.extension().string();
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

bool is_picture(const fs::path& p) {
    const std::string e = lower_extension(p);
    return e == ".png" || e == ".jpg" || e == ".jpeg" || e == ".bmp" || e == ".webp";
}

// Decoded pictures kept for the loop, at most this many bytes; the others are decoded again
// when their turn comes.
constexpr std::size_t kCacheBytes = 64u << 20;

// Each picture is in one of three states: not decoded, cached, or marked unusable. Both the cache
// and the marks are keyed by the index in files_.
class PictureReader final : public FrameReader {
  public:
    PictureReader(std::vector<std::string> files, double fps)
        : files_(std::move(files)), fps_(fps) {}

    // Finds the first picture that can be read; the others are read when their turn comes.
    CameraError open() override {
        close();
        // picture() indexes this vector, so it must be sized before any read. Reopening also
        // clears old marks and gives failed pictures another try.
        unusable_.assign(files_.size(), false);
        // Leaves next_ on the first usable picture, where read() begins: if 0 and 1 fail, it stays
        // at 2.
        for (next_ = 0; next_ < files_.size(); ++next_)
            if (!picture(next_).empty()) return CameraError::None;
        return CameraError::NotFound;
    }
    std::optional<cv::Mat> read() override {
        // Tries each file at most once per call, so a list with nothing readable ends in nullopt
        // instead of looping forever. next_ moves on before decoding, so a bad picture does not
        // hold up the loop.
        for (std::size_t tried = 0; tried < files_.size(); ++tried) {
            const std::size_t i = next_;
            next_ = (next_ + 1) % files_.size();
            const cv::Mat m = picture(i);
            // Copies of a cv::Mat share pixels; without the clone, a caller writing to its frame
            // would change the cached picture.
            if (!m.empty()) return m.clone();
        }
        return std::nullopt;
    }
    void close() override {
        cache_.clear();
        cached_bytes_ = 0;
    }
    double frames_per_second() const override { return fps_; }
    std::string describe() const override { return std::to_string(files_.size()) + " picture(s)"; }

  private:
    // Picture i through the checked reader at the camera's size; empty (said once) when it
    // cannot be used.
    cv::Mat picture(std::size_t i) {
        if (unusable_[i]) return {};
        if (auto it = cache_.find(i); it != cache_.end()) return it->second;
        vision::ImageFile file =
            vision::read_image_file_at_most(files_[i], vision::kCameraLongSide);
        if (file.rgba.empty()) {
            base::log_error("camera: " + file.error + "; skipping it");
            unusable_[i] = true;
            return {};
        }
        const std::size_t bytes = file.rgba.total() * file.rgba.elemSize();
        // Nothing is evicted before close(): a picture that does not fit is decoded again on each
        // turn, while a smaller one may still get in. At 640x480 RGBA, 1,228,800 bytes each, 54
        // pictures fit.
        if (cached_bytes_ + bytes <= kCacheBytes) {
            cached_bytes_ += bytes;
            cache_.emplace(i, file.rgba);
        }
        return file.rgba;
    }

    std::vector<std::string> files_;
    double fps_;
    std::vector<bool> unusable_;
    std::map<std::size_t, cv::Mat> cache_;
    std::size_t cached_bytes_ = 0;
    std::size_t next_ = 0;
};

// One class serves both kinds of source; device_ selects the capture backend, the pacing and
// whether a failed read rewinds.
class CaptureReader final : public FrameReader {
  public:
    CaptureReader(std::string target, bool device) : target_(std::move(target)), device_(device) {}

    CameraError open() override {
        try {
            const bool ok = device_ ? capture_.open(target_, cv::CAP_V4L2)
                                    : capture_.open(target_, cv::CAP_FFMPEG);
            if (!ok || !capture_.isOpened()) return CameraError::OpenFailed;
            double fps = capture_.get(cv::CAP_PROP_FPS);
            // A device paces itself, hence 0. A file reporting 25 keeps it, while one reporting 0
            // or 240 gets 30.
            fps_ = device_ ? 0 : (fps > 0 && fps < 240 ? fps : 30);
        } catch (const cv::Exception& e) {
            base::log_error("camera: " + target_ + ": " + e.what());
            return CameraError::OpenFailed;
        }
        return CameraError::None;
    }
    std::optional<cv::Mat> read() override {
        cv::Mat m;
        try {
            // The rewind happens at most once per call, so a file that yields no frames cannot
            // loop here. A device has no start to go back to.
            if (!capture_.read(m) && !device_) {
                // End of a video file: start it again.
                capture_.set(cv::CAP_PROP_POS_FRAMES, 0);
                capture_.read(m);
            }
        } catch (const cv::Exception& e) {
            base::log_error("camera: " + target_ + ": " + e.what());
            return std::nullopt;
        }
        cv::Mat rgba = to_rgba(m);
        if (rgba.empty()) return std::nullopt;
        return rgba;
    }
    void close() override { capture_.release(); }
    double frames_per_second() const override { return fps_; }
    std::string describe() const override { return (device_ ? "device " : "video ") + target_; }

  private:
    std::string target_;
    bool device_;
    double fps_ = 30;
    cv::VideoCapture capture_;
};

}  // namespace

std::unique_ptr<FrameReader> picture_reader(std::vector<std::string> files, double fps) {
    // A zero or negative rate becomes 10, so the reader always reports a positive pace.
    return std::make_unique<PictureReader>(std::move(files), fps > 0 ? fps : 10);
}

std::unique_ptr<FrameReader> folder_reader(const std::string& folder, double fps) {
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the list stays
    // empty and open() then reports NotFound.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && is_picture(it->path())) files.push_back(it->path().string());
        if (files.size() >= kMaxPictures) break;
    }
    // Directory iteration has no defined order. The comparison is by character, so "10.png" comes
    // before "2.png".
    std::sort(files.begin(), files.end());
    return picture_reader(std::move(files), fps);
}

std::unique_ptr<FrameReader> video_reader(const std::string& file) {
    return std::make_unique<CaptureReader>(file, false);
}

std::unique_ptr<FrameReader> device_reader(const std::string& device) {
    return std::make_unique<CaptureReader>(device, true);
}

std::vector<std::string> find_camera_devices() {
    std::vector<std::string> found;
    for (int i = 0; i < 10; ++i) {
        const std::string dev = "/dev/video" + std::to_string(i);
        std::error_code ec;
        // Checks that the device node exists without opening it, so a listed device can still fail
        // in open().
        if (fs::exists(dev, ec)) found.push_back(dev);
    }
    return found;
}

std::optional<std::string> find_camera_device() {
    const std::vector<std::string> found = find_camera_devices();
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::unique_ptr<FrameReader> reader_for_path(const std::string& path, std::string* why) {
    std::error_code ec;
    const fs::path p(path);
    // Devices come first because a device node is neither a folder nor a regular file and would be
    // turned down below.
    if (path.rfind("/dev/video", 0) == 0) {
        if (!fs::exists(p, ec)) {
            if (why) *why = "no camera device " + path;
            return nullptr;
        }
        return device_reader(path);
    }
    if (fs::is_directory(p, ec)) return folder_reader(path);
    if (!fs::is_regular_file(p, ec)) {
        if (why) *why = "no such file or folder: " + path;
        return nullptr;
    }
    if (is_picture(p)) return picture_reader({path});
    // Any other regular file is taken for a video; if it is not one, that shows in open().
    return video_reader(path);
}

}  // namespace platform
