/*
 * Checks that TablePreparation runs its work once for overlapping requests, tells each of them the
 * outcome, and tries again after a failure but not after a success. A request is a routine step
 * that returns Continue until the work has ended, and the tests resume it by hand.
 */
#include "app/launcher/table_preparation.h"

#include <atomic>
#include <future>

#include <gtest/gtest.h>

namespace {

// Resumes a routine step the way the frame loop does, until it ends.
int RunToEnd(platform::RoutineStep& step) {
    int frames = 0;
    while (step(1.0f / 30) == platform::Step::Continue) {
        ++frames;
        // The loop does not sleep, so it offers the processor to the worker thread between steps.
        std::this_thread::yield();
        if (frames > 1000000) ADD_FAILURE() << "never ended";
    }
    return frames;
}

TEST(TablePreparation, SecondRequestWaitsForTheRunningOneAndBothSeeItsOutcome) {
    struct Case {
        bool fails;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        std::promise<void> release;
        // The work blocks on this gate, so it is certain to be still running when the second
        // request is resumed. Without it a quick worker could finish first and the overlap would
        // go untested.
        std::shared_future<void> gate = release.get_future().share();
        std::atomic<int> runs{0};
        app::TablePreparation prep([&] {
            ++runs;
            gate.wait();
            if (c.fails) throw std::runtime_error("file cut short");
        });
        std::vector<std::string> outcomes;
        auto record = [&](bool ok, const std::string& error) {
            outcomes.push_back(ok ? "ok" : "failed: " + error);
        };
        auto first = prep.Request(record);
        auto second = prep.Request(record);
        EXPECT_EQ(first(0), platform::Step::Continue);
        EXPECT_EQ(second(0), platform::Step::Continue);
        EXPECT_TRUE(prep.running());
        release.set_value();
        RunToEnd(first);
        RunToEnd(second);
        EXPECT_EQ(runs.load(), 1) << "one worker for both requests";
        const std::string expected = c.fails ? "failed: file cut short" : "ok";
        EXPECT_EQ(outcomes, (std::vector<std::string>{expected, expected}));
        EXPECT_EQ(prep.WaitUntilIdle(), !c.fails);
        EXPECT_EQ(prep.prepared(), !c.fails);
    }
}

TEST(TablePreparation, AfterSuccessARequestEndsAtOnceAfterFailureItTriesAgain) {
    int calls = 0;
    bool fail = true;
    app::TablePreparation prep([&] {
        ++calls;
        // An int carries no message to pass on, so lastError has to supply a text of its own.
        if (fail) throw 42;  // not even an exception type
    });
    // An empty callback is accepted; the outcome can still be read from prepared and lastError.
    auto attempt = prep.Request({});
    RunToEnd(attempt);
    EXPECT_FALSE(prep.prepared());
    EXPECT_EQ(prep.lastError(), "unknown failure");
    fail = false;
    auto retry = prep.Request({});
    RunToEnd(retry);
    EXPECT_TRUE(prep.prepared());
    bool done = false;
    auto later = prep.Request([&](bool ok, const std::string&) { done = ok; });
    // A single resume both calls back and ends. The work is not run again, so calls stays at 2,
    // one failure and one success.
    EXPECT_EQ(later(0), platform::Step::Done);
    EXPECT_TRUE(done);
    EXPECT_EQ(calls, 2);
}

}  // namespace
