#pragma once
// A camera source over a FrameReader. Threaded: a worker opens the reader and grabs frames
// into a single-slot mailbox (a newer frame replaces one not yet taken). Synchronous (for
// tests and deterministic runs): play() opens on the caller's thread and each poll() reads
// one frame.
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/frame_readers.h"

namespace platform {

// The newest frame from a producer thread, taken by the consumer at most once.
class FrameMailbox {
  public:
    void put(cv::Mat frame);
    std::optional<cv::Mat> take();
    void clear();

  private:
    std::mutex mutex_;
    std::optional<cv::Mat> slot_;
};

class ReaderCamera final : public CameraSource {
  public:
    enum class Mode { Threaded, Synchronous };
    // Frames beyond this many pixels on a side are dropped as unusable.
    static constexpr int kMaxSide = 8192;

    explicit ReaderCamera(std::unique_ptr<FrameReader> reader, Mode mode = Mode::Threaded);
    ~ReaderCamera() override;

    void play() override;
    void stop() override;
    bool is_playing() const override { return playing_; }
    std::string describe() const override;
    void poll() override;

  private:
    enum class Note { Initialized, Failed };
    void worker();
    void post(Note note, CameraError error = CameraError::None);
    bool usable(const cv::Mat& m) const;
    void fail(CameraError error);

    std::unique_ptr<FrameReader> reader_;
    Mode mode_;
    bool playing_ = false;
    std::atomic<bool> running_{false};
    std::thread thread_;
    FrameMailbox mailbox_;
    std::mutex notes_mutex_;
    std::deque<std::pair<Note, CameraError>> notes_;
};

}  // namespace platform
