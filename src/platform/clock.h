#pragma once
// Where frame time comes from: a steady clock for the app, a fixed clock for tests, and the
// frame timer that turns clock readings into FrameTime at a target frame rate.
#include <chrono>

#include "platform/frame_time.h"

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() = 0;  // seconds, monotonic
    // Waits until `seconds` on this clock (a fixed clock jumps there at once; in the browser,
    // whose animation loop paces the frames, the steady clock does not wait).
    virtual void sleep_until(double seconds) = 0;
};

class SteadyClock final : public Clock {
  public:
    double now() override;
    void sleep_until(double seconds) override;

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Advances only when told to; sleep_until() jumps forward.
class FixedClock final : public Clock {
  public:
    explicit FixedClock(double start = 0) : now_(start) {}
    double now() override { return now_; }
    void sleep_until(double seconds) override;
    void advance(double seconds) { now_ += seconds; }

  private:
    double now_;
};

class FrameTimer {
  public:
    static constexpr int kDefaultFramesPerSecond = 30;
    // A stall (a debugger, a slow table build) counts as this much time at most, so that
    // animations do not jump.
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    explicit FrameTimer(Clock& clock, int frames_per_second = kDefaultFramesPerSecond);

    int frames_per_second() const { return fps_; }
    void set_frames_per_second(int fps);  // values below 1 mean 1
    double frame_interval() const { return 1.0 / fps_; }

    // Waits out the rest of the current frame interval (the frame-rate cap), then starts the
    // next frame and returns its time.
    FrameTime next_frame();
    // Starts the next frame now, without waiting.
    FrameTime tick();
    const FrameTime& current() const { return current_; }

  private:
    Clock& clock_;
    int fps_;
    bool started_ = false;
    double first_ = 0;
    double last_ = 0;
    FrameTime current_;
};

}  // namespace platform
