#pragma once
// Routines: small pieces of work that resume once per frame until they are done or stopped.
// A routine is a step function; it runs once when started (with the current frame's delta)
// and then once per frame. A routine with an owner node ends when the node is destroyed.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/node.h"

namespace platform {

enum class Step { Continue, Done };
using RoutineStep = std::function<Step(float delta)>;

// Stops its routine on request; copies refer to the same routine. Empty by default.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    void stop();
    bool running() const;
    explicit operator bool() const { return running(); }

    struct State;  // internal to the scheduler

  private:
    friend class Scheduler;
    explicit RoutineHandle(std::weak_ptr<State> s) : state_(std::move(s)) {}
    std::weak_ptr<State> state_;
};

class Scheduler {
  public:
    enum class Start { Now, NextFrame };

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle start(RoutineStep step, NodeRef owner = {}, Start when = Start::Now);
    // Resumes every running routine once; routines started meanwhile wait for the next call.
    void resume(float delta);
    void stop_all();
    std::size_t running_count() const;
    // The delta of the frame being run (given to routines started during it).
    float current_delta() const { return delta_; }

  private:
    std::vector<std::shared_ptr<RoutineHandle::State>> routines_;
    std::vector<std::shared_ptr<RoutineHandle::State>> started_;
    float delta_ = 0;
    bool resuming_ = false;
};

// Building blocks for common routines.
// Waits `seconds` of frame time from the start, then runs `action` (if set).
RoutineStep delay(float seconds, std::function<void()> action);
// Checks `ready` once per frame; runs `on_ready` as soon as it holds, or `on_timeout` after
// `timeout` seconds (negative: no limit).
RoutineStep wait_until(std::function<bool()> ready, float timeout, std::function<void()> on_ready,
                       std::function<void()> on_timeout = {});
// Calls `each` once per frame while it returns true, then `done` (if set).
RoutineStep every_frame(std::function<bool(float delta)> each, std::function<void()> done = {});
// Runs the steps one after the other; the next starts in the frame after the previous ends.
RoutineStep sequence(std::vector<RoutineStep> steps);

}  // namespace platform
