/*
 * Runs step functions frame by frame. Scheduler::start() wraps a step in a shared state, and
 * resume() calls each running one through run_step() until it reports Done, throws, is stopped or
 * loses its owner. Ending a routine only clears its running flag; the entry is swept at the end of
 * a resume(), so the list never shrinks while it is being walked. The builders at the end return
 * steps that carry their own progress in the lambda.
 */
#include "platform/routines.h"

#include <algorithm>

namespace platform {

// The scheduler's lists own the state and handles only watch it weakly, so a handle that outlives
// its routine or the scheduler simply reports that it is not running.
struct RoutineHandle::State {
    RoutineStep step;
    NodeRef owner;
    bool has_owner = false;
    bool running = true;
};

void RoutineHandle::stop() {
    if (auto s = state_.lock()) s->running = false;
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && s->running;
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() {
    stop_all();
}

namespace {

// has_owner tells a routine that never had an owner from one whose owner reference has since
// expired; both have an empty reference.
bool owner_gone(const RoutineHandle::State& s) {
    return s.has_owner && !s.owner;
}

// Runs one step; a routine that ends or throws is marked done. Failures reach the caller.
void run_step(RoutineHandle::State& s, float delta) {
    // An expired owner is noticed here, at the next resume. Until then a handle still reports
    // running, while running_count() already leaves the routine out.
    if (!s.running || owner_gone(s)) {
        s.running = false;
        return;
    }
    try {
        if (s.step(delta) == Step::Done) s.running = false;
    } catch (...) {
        s.running = false;
        throw;
    }
}

}  // namespace

RoutineHandle Scheduler::start(RoutineStep step, NodeRef owner, Start when) {
    auto s = std::make_shared<RoutineHandle::State>();
    s->step = std::move(step);
    s->has_owner = static_cast<bool>(owner);
    s->owner = std::move(owner);
    s->running = static_cast<bool>(s->step);
    RoutineHandle handle(s);
    if (!s->running) return handle;
    (resuming_ ? started_ : routines_).push_back(s);
    if (when == Start::Now) run_step(*s, delta_);
    return handle;
}

void Scheduler::resume(float delta) {
    delta_ = delta;
    resuming_ = true;
    // A destructor does the clean-up so that it also happens when a step throws. The exception
    // ends the walk, and the routines after the failing one miss this frame.
    struct Reset {
        Scheduler& s;
        ~Reset() {
            s.resuming_ = false;
            for (auto& r : s.started_) s.routines_.push_back(std::move(r));
            s.started_.clear();
            std::erase_if(s.routines_, [](const auto& r) { return !r->running; });
        }
    } reset{*this};
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // Holds its own reference, so the state lives through the step whatever the step does to
        // the scheduler.
        auto keep = routines_[i];
        run_step(*keep, delta);
    }
}

void Scheduler::stop_all() {
    for (auto& r : routines_) r->running = false;
    for (auto& r : started_) r->running = false;
    // During a resume the flags alone are cleared and the sweep in resume() drops the entries,
    // because the walk is still indexing the list.
    if (!resuming_) {
        routines_.clear();
        started_.clear();
    }
}

std::size_t Scheduler::running_count() const {
    std::size_t n = 0;
    for (const auto& r : routines_) n += r->running && !owner_gone(*r);
    for (const auto& r : started_) n += r->running && !owner_gone(*r);
    return n;
}

RoutineStep delay(float seconds, std::function<void()> action) {
    return [seconds, action = std::move(action), elapsed = 0.0f, first = true](float dt) mutable {
        if (first)
            first = false;
        else
            elapsed += dt;
        if (elapsed < seconds) return Step::Continue;
        if (action) action();
        return Step::Done;
    };
}

RoutineStep wait_until(std::function<bool()> ready, float timeout, std::function<void()> on_ready,
                       std::function<void()> on_timeout) {
    return [ready = std::move(ready), timeout, on_ready = std::move(on_ready),
            on_timeout = std::move(on_timeout), elapsed = 0.0f, first = true](float dt) mutable {
        if (first)
            first = false;
        else
            elapsed += dt;
        // Readiness is tested before the timeout, so it wins when both fall in one frame. A
        // timeout of 0 still gets one check.
        if (ready && ready()) {
            if (on_ready) on_ready();
            return Step::Done;
        }
        if (timeout >= 0 && elapsed >= timeout) {
            if (on_timeout) on_timeout();
            return Step::Done;
        }
        return Step::Continue;
    };
}

RoutineStep every_frame(std::function<bool(float)> each, std::function<void()> done) {
    return [each = std::move(each), done = std::move(done)](float dt) {
        if (each && each(dt)) return Step::Continue;
        if (done) done();
        return Step::Done;
    };
}

// An empty list is done at once, and an empty step uses up one frame. The call that ends the last
// step reports Done itself, without an extra frame.
RoutineStep sequence(std::vector<RoutineStep> steps) {
    return [steps = std::move(steps), at = std::size_t(0)](float dt) mutable {
        if (at >= steps.size()) return Step::Done;
        if (steps[at] && steps[at](dt) == Step::Continue) return Step::Continue;
        ++at;
        return at >= steps.size() ? Step::Done : Step::Continue;
    };
}

}  // namespace platform
