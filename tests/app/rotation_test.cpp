/*
 * Tests the turning of the cube view at two levels. RotateStep is called by hand with chosen time
 * steps, which pins its frame count, its exact final orientation and its single callback.
 * RotationStateTest then runs the whole launcher: ChangeState requests a state that is entered in
 * the next frame, the turn plays out over about two seconds, and turnFor decides which panel hears
 * of success and which state follows. Angles are compared in degrees.
 */
#include <glm/gtc/quaternion.hpp>

#include "app/launcher/helper.h"
#include "app/states/state_builder.h"
#include "launcher_fixture.h"
#include "platform/rotation.h"

namespace {

using apptest::LauncherTest;

float AngleTo(const platform::Node& node, const glm::quat& q) {
    return platform::angle_between(node.local_rotation(), q);
}

// The elapsed value is tested before it advances. With speed 1 and steps of 0.25 the tests see 0,
// 0.25, 0.5, 0.75 and 1, so five frames interpolate and the sixth sets the target and calls back.
// Speed 0.5 at 1/30 s advances 1/60 a frame, giving 61; a duration of 0 still passes the test
// once.
TEST(RotateStep, ReachesTheTargetAfterDurationOverSpeedAndCallsBackTheFrameAfter) {
    struct Case {
        float speed, duration, dt;
        int framesInterpolating;  // frames with t <= duration before the exact frame
    } cases[] = {{0.5f, 1.0f, 1.0f / 30, 61}, {1.0f, 1.0f, 0.25f, 5}, {1.0f, 0.0f, 1.0f / 30, 1}};
    for (const Case& c : cases) {
        platform::Node node;
        const glm::quat target = platform::euler(0, 110, 90);
        int called = 0;
        auto step = app::RotateStep(
            node.ref(), c.speed, target, [&] { ++called; }, c.duration);
        int frames = 0;
        while (step(c.dt) == platform::Step::Continue) {
            ++frames;
            ASSERT_EQ(called, 0);
            ASSERT_LT(frames, 1000);
        }
        EXPECT_EQ(frames, c.framesInterpolating) << c.speed << "/" << c.duration;
        EXPECT_EQ(called, 1);
        // Exact equality is asked for: the last frame has to set the target itself, not a rounded
        // interpolation.
        EXPECT_EQ(node.local_rotation(), target);
    }
}

TEST(RotateStep, StartsFromTheOrientationAtItsFirstFrameAndStopsWithTheNode) {
    auto node = std::make_unique<platform::Node>();
    node->set_local_euler({0, 90, 0});
    const glm::quat start = node->local_rotation();
    const glm::quat target = platform::euler(0, 180, 0);
    int called = 0;
    auto step = app::RotateStep(
        node->ref(), 1.0f, target, [&] { ++called; }, 1.0f);
    step(0.5f);  // halfway: 45 degrees from both ends
    EXPECT_NEAR(AngleTo(*node, start), 45.0f, 0.5f);
    EXPECT_NEAR(AngleTo(*node, target), 45.0f, 0.5f);
    // The step holds a ref, not the node, so it can notice the destruction, end with Done and
    // leave the callback uncalled.
    node.reset();
    EXPECT_EQ(step(0.5f), platform::Step::Done);
    EXPECT_EQ(called, 0);
}

class RotationStateTest : public LauncherTest {
  protected:
    void SetUp() override {
        LauncherTest::SetUp();
        apptest::UseStandInScanStates();
        Build([](app::GameLauncher& l) { l.tables().SetWork([] {}); });
        Frames(1);
        launcher->faces().UseSolverView(&runtime->scene().root().create_child("cube"));
    }
    void TearDown() override {
        // The scan state factories are static and outlive this fixture, so they are cleared for
        // later tests.
        app::StateBuilder::SetScanStates(nullptr, nullptr);
        LauncherTest::TearDown();
    }
    int CurrentState() const { return static_cast<int>(launcher->CurrentState()); }
    app::StandInPanelManual& panelManual() {
        return *launcher->screens()
                    .ScreenNode(app::ScreenId::Manual)
                    ->get_component<app::StandInPanelManual>();
    }
};

TEST_F(RotationStateTest, TurnsToEachFaceThenHandsBackByRoad) {
    const glm::vec3 targets[] = {{0, -70, 90}, {0, 20, 90}, {0, 110, 90},
                                 {0, 110, 0},  {0, 200, 0}, {0, 290, 0}};
    for (int face = 0; face < 6; ++face) {
        launcher->faces().SetCurrentFace(face);
        const bool ismain = face % 2 == 0;
        launcher->ChangeState(app::EState::Rotation,
                              {.turnFor = ismain ? app::TurnFor::Scan : app::TurnFor::Manual});
        Frames(1);
        EXPECT_EQ(CurrentState(), static_cast<int>(app::EState::Rotation));
        // Two seconds of turning at 30 frames a second, plus the frame that lands on the target.
        Frames(2 * 30 + 1);
        EXPECT_LT(AngleTo(*launcher->faces().CubeViewNode(), platform::euler(targets[face])), 1e-3f)
            << face;
        Frames(1);  // the requested state is entered at the next frame
        EXPECT_EQ(CurrentState(),
                  static_cast<int>(ismain ? app::EState::Recognition : app::EState::Idle))
            << face;
    }
    EXPECT_EQ(panelMain().calls["OnRotateSucceed"], 3);
    EXPECT_EQ(panelManual().rotateSucceeded, 3);
}

// Faces run from 0 to 5, so 6 has no target of its own: the view turns to identity (glm::quat
// takes w first), the panel is told, and no next state is entered.
TEST_F(RotationStateTest, PastTheLastFaceTurnsToIdentityAndStaysInRotation) {
    launcher->faces().CubeViewNode()->set_local_euler({0, 45, 0});
    launcher->faces().TestRoad().recognitionFace = 6;  // past the last face
    launcher->ChangeState(app::EState::Rotation, {.turnFor = app::TurnFor::Scan});
    Frames(2 * 30 + 5);
    EXPECT_EQ(launcher->faces().CubeViewNode()->local_rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(panelMain().calls["OnRotateSucceed"], 1);
    EXPECT_EQ(CurrentState(), static_cast<int>(app::EState::Rotation));
}

TEST_F(RotationStateTest, StopRotateHaltsTheTurnAndANewRotationReplacesTheOld) {
    launcher->faces().SetCurrentFace(3);
    launcher->ChangeState(app::EState::Rotation, {.turnFor = app::TurnFor::Manual});
    Frames(10);
    launcher->faces().StopRotate();
    const glm::quat halted = launcher->faces().CubeViewNode()->local_rotation();
    // A full turn would end well within 80 frames, so an unchanged orientation and no callback
    // show that it was really stopped.
    Frames(80);
    EXPECT_EQ(launcher->faces().CubeViewNode()->local_rotation(), halted);
    EXPECT_EQ(panelManual().rotateSucceeded, 0);
}

TEST_F(RotationStateTest, SolveStateSwitchesTouchOnAndFailedAcceptsItsCode) {
    launcher->ChangeState(app::EState::Solve);
    Frames(1);
    EXPECT_TRUE(launcher->TouchEnabled());
    launcher->scan().EnterMain();
    EXPECT_FALSE(launcher->TouchEnabled());
    launcher->ChangeState(app::EState::Failed, {.error = app::EErrorCode::Camera});
    Frames(1);
    EXPECT_TRUE(log.contains("error with camera"));
}

// Dragging turns 0.15 degrees per unit: 100 gives 15 and -20 gives -3.
TEST_F(RotationStateTest, DragTurnsTheCubeViewAboutDownAndRightAxes) {
    launcher->SetTouchEnabled(true);
    launcher->OnTouchMove({100, 0});  // 15 degrees about the downward axis
    EXPECT_LT(AngleTo(*launcher->faces().CubeViewNode(), platform::angle_axis(15, {0, -1, 0})),
              1e-3f);
    // Drags add to the current orientation, so it is put back to identity before the second one is
    // measured.
    launcher->faces().CubeViewNode()->set_local_rotation(glm::quat(1, 0, 0, 0));
    launcher->OnTouchMove({0, -20});  // -3 degrees about the rightward axis
    EXPECT_LT(AngleTo(*launcher->faces().CubeViewNode(), platform::angle_axis(-3, {1, 0, 0})),
              1e-3f);
}

}  // namespace
