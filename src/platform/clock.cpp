/*
 * Supplies clock readings and turns them into frame times. next_frame() sleeps until one interval
 * after the previous frame's start, then tick() measures the step that really passed.
 */
#include "platform/clock.h"

#include <algorithm>
#include <thread>

namespace platform {

double SteadyClock::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SteadyClock::sleep_until(double seconds) {
#ifdef __EMSCRIPTEN__
    // The browser's animation loop paces the frames; a wait here would only spin its main
    // thread.
    (void)seconds;
#else
    const double wait = seconds - now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
#endif
}

void FixedClock::sleep_until(double seconds) {
    // A target already in the past leaves the clock unchanged.
    now_ = std::max(now_, seconds);
}

FrameTimer::FrameTimer(Clock& clock, int frames_per_second) : clock_(clock), fps_(1) {
    set_frames_per_second(frames_per_second);
}

void FrameTimer::set_frames_per_second(int fps) {
    fps_ = std::max(1, fps);
}

FrameTime FrameTimer::next_frame() {
    if (started_) clock_.sleep_until(last_ + frame_interval());
    return tick();
}

FrameTime FrameTimer::tick() {
    const double now = clock_.now();
    if (!started_) {
        started_ = true;
        first_ = now;
        // Gives the first frame a delta of one interval, about 0.033 at 30 frames per second,
        // instead of 0.
        last_ = now - frame_interval();
    }
    // Only delta is capped: after a 2 second stall it is 1/3, while time grows by 2.
    const float delta = static_cast<float>(std::clamp(now - last_, 0.0, double(kMaxDelta)));
    last_ = now;
    current_.delta = delta;
    current_.time = now - first_;
    current_.frame += 1;
    return current_;
}

}  // namespace platform
