/*
 * play() just notes an outcome, and the next poll() carries it out by raising initialized or error
 * and then handing over a waiting frame. A test therefore sees nothing happen until the camera is
 * polled.
 */
#pragma once
// A camera source under the test's control: permission, outcome of play() and frames.
#include "platform/camera_source.h"

namespace apptest {

class FakeCamera : public platform::CameraSource {
  public:
    bool granted = true;
    bool failOnPlay = false;
    int plays = 0;
    int stops = 0;
    cv::Mat nextFrame;  // delivered at the next poll while playing

    void play() override {
        ++plays;
        pending_ = failOnPlay ? Pending::Error : Pending::Init;
    }
    void stop() override {
        ++stops;
        // Raised only if playing had begun, and before the flag drops, so a handler still sees
        // is_playing() as true.
        if (playing_ && events_.disposed) events_.disposed();
        playing_ = false;
    }
    bool is_playing() const override { return playing_; }
    bool permission_granted() const override { return granted; }
    std::string describe() const override { return "fake"; }
    void poll() override {
        updated_ = false;
        if (pending_ == Pending::Init) {
            playing_ = true;
            if (events_.initialized) events_.initialized();
        } else if (pending_ == Pending::Error) {
            if (events_.error) events_.error(platform::CameraError::Permission);
        }
        pending_ = Pending::None;
        // playing_ may have been set a few lines above, so the poll that reports the start can
        // also deliver the first picture.
        if (playing_ && !nextFrame.empty()) {
            frame_ = nextFrame;
            // Emptied so that one picture counts as new for a single poll.
            nextFrame = cv::Mat();
            updated_ = true;
        }
    }

  private:
    enum class Pending { None, Init, Error };
    Pending pending_ = Pending::None;
    bool playing_ = false;
};

}  // namespace apptest
