/*
 * Steps a Scheduler by hand with chosen frame times and checks when its routines run and end, then
 * checks FrameTimer on a fixed and a real clock. A routine is a function that gets the frame's
 * delta and returns Continue or Done. start normally runs the first step at once, and each resume
 * then gives the live routines one step. Handles and owner nodes can end a routine early.
 */
#include "platform/routines.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/scene.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 30;

TEST(Routines, DelayFiresOnTheFirstFrameItsTimeHasPassed) {
    struct Case {
        float seconds;
        int frames;  // frames after the start when the action runs
    };
    // At 30 frames a second 0.09 s is 2.7 frames and fires on the 3rd, and 5.28 s is 158.4 frames
    // and fires on the 159th. A time of exactly one frame fires on that frame, not the next.
    for (const Case c : {Case{0, 0}, Case{kFrame, 1}, Case{0.09f, 3}, Case{5.28f, 159}}) {
        Scheduler s;
        int fired_at = -1;
        int frame = 0;
        // Started while frame is still 0, so a zero delay, which fires inside start, records 0.
        s.start(delay(c.seconds, [&] { fired_at = frame; }));
        // The bound of 400 ends the loop even if the delay never fires.
        for (frame = 1; frame < 400 && fired_at < 0; ++frame) s.resume(kFrame);
        EXPECT_EQ(fired_at, c.frames) << c.seconds;
        EXPECT_EQ(s.running_count(), 0u);
    }
}

TEST(Routines, StartRunsTheFirstStepAtOnceUnlessDeferred) {
    Scheduler s;
    std::vector<float> deltas;
    s.resume(0.05f);  // a frame in progress
    auto step = [&](float dt) {
        deltas.push_back(dt);
        // The third call returns Done, so the delta of 0.3 below never reaches the step.
        return deltas.size() < 3 ? Step::Continue : Step::Done;
    };
    // The immediate first step gets the delta of the latest resume, as if it had been part of that
    // frame.
    s.start(step);
    EXPECT_EQ(deltas, (std::vector<float>{0.05f}));
    s.resume(0.1f);
    s.resume(0.2f);
    s.resume(0.3f);
    EXPECT_EQ(deltas, (std::vector<float>{0.05f, 0.1f, 0.2f}));

    int calls = 0;
    s.start([&](float) { return ++calls, Step::Continue; }, {}, Scheduler::Start::NextFrame);
    EXPECT_EQ(calls, 0);
    s.resume(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST(Routines, HandlesStopAndOwnersEndTheirRoutines) {
    Scene scene;
    Scheduler s;
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = s.start([&](float) { return ++a, Step::Continue; });
    Node& owner = scene.root().create_child("owner");
    s.start([&](float) { return ++b, Step::Continue; }, owner.ref());
    RoutineHandle hc = s.start([&](float) { return ++c, Step::Continue; });
    EXPECT_EQ(s.running_count(), 3u);

    ha.stop();
    EXPECT_FALSE(ha.running());
    // No collect is needed: a routine ends as soon as its owner is marked destroyed. The counts
    // show it, with b at its one step from start and c at two.
    scene.destroy(owner);
    s.resume(kFrame);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    EXPECT_TRUE(hc.running());
    EXPECT_EQ(s.running_count(), 1u);
    RoutineHandle empty;
    empty.stop();  // harmless
    EXPECT_FALSE(empty.running());
}

TEST(Routines, RoutinesStartedOrStoppedDuringResume) {
    Scheduler s;
    std::vector<std::string> log;
    RoutineHandle victim;
    // Deferred, because victim is assigned only afterwards. Run at once, this step would stop an
    // empty handle and the victim would live on.
    s.start(
        [&](float) {
            log.push_back("first");
            victim.stop();
            s.start([&](float) { return log.push_back("child"), Step::Continue; });
            return Step::Done;
        },
        {}, Scheduler::Start::NextFrame);
    victim = s.start([&](float) { return log.push_back("victim"), Step::Continue; }, {},
                     Scheduler::Start::NextFrame);
    s.resume(kFrame);
    // The child ran once at its start, the stopped routine not at all.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "child"}));
    s.resume(kFrame);
    EXPECT_EQ(log.back(), "child");
    EXPECT_EQ(s.running_count(), 1u);
}

// The exception passes through resume, but the scheduler stays usable: the failed routine is gone
// and the other one goes on.
TEST(Routines, AFailingStepReachesTheCallerAndEndsOnlyThatRoutine) {
    Scheduler s;
    int other = 0;
    s.start([](float) -> Step { throw std::runtime_error("boom"); }, {},
            Scheduler::Start::NextFrame);
    s.start([&](float) { return ++other, Step::Continue; }, {}, Scheduler::Start::NextFrame);
    EXPECT_THROW(s.resume(kFrame), std::runtime_error);
    s.resume(kFrame);
    EXPECT_EQ(s.running_count(), 1u);
    // Only a lower bound, so the test leaves open whether the other routine also ran in the frame
    // that threw.
    EXPECT_GE(other, 1);
}

TEST(Routines, WaitUntilAndSequence) {
    Scheduler s;
    bool flag = false;
    std::string result;
    s.start(wait_until([&] { return flag; }, 1.0f, [&] { result = "ready"; },
                       [&] { result = "timeout"; }));
    s.resume(kFrame);
    flag = true;
    s.resume(kFrame);
    EXPECT_EQ(result, "ready");

    result.clear();
    s.start(wait_until([] { return false; }, 0.1f, {}, [&] { result = "timeout"; }));
    // Two frames make about 0.067 s, short of the 0.1 s limit; the third reaches it. An empty
    // ready action is accepted.
    for (int i = 0; i < 2; ++i) s.resume(kFrame);
    EXPECT_EQ(result, "");
    s.resume(kFrame);
    EXPECT_EQ(result, "timeout");

    std::vector<int> order;
    // every_frame repeats while its function returns true. The counter lives in the lambda, so 2
    // is logged twice before the sequence moves on.
    s.start(sequence({delay(0, [&] { order.push_back(1); }), every_frame([&, n = 0](float) mutable {
                          order.push_back(2);
                          return ++n < 2;
                      }),
                      delay(0, [&] { order.push_back(3); })}));
    for (int i = 0; i < 5; ++i) s.resume(kFrame);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 3}));
}

TEST(FrameTimer, FixedClockGivesExactFramesAndCapsStalls) {
    FixedClock clock;
    FrameTimer timer(clock, 30);
    // The first frame has no predecessor to measure from and reports the nominal interval. Time
    // starts at 0 there, so it reads one interval on the second frame.
    FrameTime t = timer.next_frame();
    EXPECT_EQ(t.frame, 1u);
    EXPECT_NEAR(t.delta, kFrame, 1e-6);
    t = timer.next_frame();
    EXPECT_NEAR(t.delta, kFrame, 1e-6);
    EXPECT_NEAR(t.time, kFrame, 1e-6);
    // The 10 s jump is reported as kMaxDelta, so one stall cannot push the updates far ahead. A
    // rate of 0 is raised to 1.
    clock.advance(10);  // a long stall
    t = timer.tick();
    EXPECT_FLOAT_EQ(t.delta, FrameTimer::kMaxDelta);
    timer.set_frames_per_second(0);
    EXPECT_EQ(timer.frames_per_second(), 1);
}

TEST(FrameTimer, SteadyClockCapsTheFrameRate) {
    SteadyClock clock;
    FrameTimer timer(clock, 100);
    timer.next_frame();
    const double start = clock.now();
    // Five frames at 100 per second need 50 ms, less 2 ms of tolerance. There is no upper limit,
    // since a busy machine may take longer.
    for (int i = 0; i < 5; ++i) timer.next_frame();
    EXPECT_GE(clock.now() - start, 5 * 0.01 - 0.002);
}

}  // namespace
}  // namespace platform
