/*
 * Pins down the order in which the state machine calls its states' hooks. ChangeState only records
 * a request; the next Update leaves the old state, enters the new one with the request's
 * parameters and updates it in the same call. The states write each hook into the owner's event
 * list, and the tests compare that list as a whole, so a missing, extra or misplaced call fails.
 */
#include "app/core/fsm.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Owner {
    std::vector<std::string> events;
};

// The parameters of a change in this test: numbers the entered state records.
using Params = std::vector<int>;
using TestFSM = app::FSM<Owner, Params>;

// Records every hook with the parameters it was given.
class RecordingState : public app::FSMState<Owner, Params> {
  public:
    explicit RecordingState(int type) : type_(type) {}
    int StateType() const override { return type_; }
    void Enter(TestFSM& fsm, const Params& params) override {
        std::string line = "enter " + std::to_string(type_);
        for (int p : params) line += " " + std::to_string(p);
        // Parameters follow the type: state 3 entered with {8, 9} writes "enter 3 8 9", and
        // without any just "enter 3".
        fsm.owner()->events.push_back(line);
    }
    void Exit(TestFSM& fsm) override {
        // Tolerates a machine without an owner; `exits` counts either way, so a test can check it
        // without the event list.
        if (fsm.owner()) fsm.owner()->events.push_back("exit " + std::to_string(type_));
        ++exits;
    }
    void Update(TestFSM& fsm, float) override {
        fsm.owner()->events.push_back("update " + std::to_string(type_));
    }
    int exits = 0;

  private:
    int type_;
};

class FsmTest : public ::testing::Test {
  protected:
    FsmTest() : fsm(&owner) {
        for (int type : {1, 3, 4}) {
            states.push_back(std::make_shared<RecordingState>(type));
            fsm.AddState(states.back());
        }
    }
    // Declared before the machine, which keeps a pointer to it, so it is built first and destroyed
    // last.
    Owner owner;
    TestFSM fsm;
    // The test shares ownership, so the states can still be inspected once the machine has
    // forgotten them.
    std::vector<std::shared_ptr<RecordingState>> states;
};

TEST_F(FsmTest, NoStateUntilTheFirstChangeIsPerformed) {
    fsm.Update(0.03f);
    EXPECT_TRUE(owner.events.empty());
    fsm.ChangeState(1);
    EXPECT_EQ(fsm.curState(), nullptr);
    EXPECT_TRUE(owner.events.empty());
    fsm.Update(0.03f);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"enter 1", "update 1"}));
}

TEST_F(FsmTest, LastRequestWinsWithItsOwnParameters) {
    fsm.ChangeState(1, {7});
    // Replaces the request for state 1 before any Update, so state 1 is never entered.
    fsm.ChangeState(3, {8, 9});
    fsm.Update(0.03f);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"enter 3 8 9", "update 3"}));
    owner.events.clear();
    fsm.ChangeState(4);
    fsm.Update(0.03f);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"exit 3", "enter 4", "update 4"}))
        << "parameters of an earlier change must not leak into the next";
}

TEST_F(FsmTest, RequestingTheCurrentStateLeavesAndReentersIt) {
    fsm.ChangeState(4);
    fsm.Update(0.03f);
    owner.events.clear();
    fsm.ChangeState(4, {2});
    fsm.Update(0.03f);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"exit 4", "enter 4 2", "update 4"}));
}

TEST_F(FsmTest, RegistrationRules) {
    // An unregistered type fails at the request itself, not at the next Update.
    EXPECT_THROW(fsm.ChangeState(2), std::out_of_range);
    fsm.AddState(nullptr);
    fsm.AddState(states[0]);  // the same object again is ignored
    EXPECT_EQ(fsm.stateHash().size(), 3u);
    // Another object with a type already taken is an error, unlike the same object added twice.
    EXPECT_THROW(fsm.AddState(std::make_shared<RecordingState>(1)), std::invalid_argument);
}

TEST_F(FsmTest, DestroyExitsEveryStateAndForgetsThem) {
    fsm.ChangeState(3);
    fsm.Update(0.03f);
    // Left pending on purpose: Destroy must drop the request, so state 1 is exited but never
    // entered.
    fsm.ChangeState(1);
    fsm.Destroy();
    // Exactly one exit each, for the current state 3 as well as for 1 and 4, which were never
    // entered.
    for (const auto& s : states) EXPECT_EQ(s->exits, 1);
    EXPECT_EQ(fsm.owner(), nullptr);
    EXPECT_EQ(fsm.curState(), nullptr);
    EXPECT_TRUE(fsm.stateHash().empty());
    fsm.Update(0.03f);  // nothing pending, nothing current
    EXPECT_THROW(fsm.ChangeState(1), std::out_of_range);
}

// A request made while a state is entered waits for the next frame.
class ChainingState : public app::FSMState<Owner, Params> {
  public:
    int StateType() const override { return 6; }
    void Enter(TestFSM& fsm, const Params&) override {
        fsm.owner()->events.push_back("enter 6");
        // Must not take effect inside the running Update, or "enter 1" would show up in the first
        // frame's events.
        fsm.ChangeState(1);
    }
};

TEST_F(FsmTest, ChangeRequestedDuringEnterRunsNextFrame) {
    fsm.AddState(std::make_shared<ChainingState>());
    fsm.ChangeState(6);
    fsm.Update(0.03f);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"enter 6"}));
    fsm.Update(0.03f);
    // No "update 6" or "exit 6" appears because ChainingState records only its Enter.
    EXPECT_EQ(owner.events, (std::vector<std::string>{"enter 6", "enter 1", "update 1"}));
}

}  // namespace
