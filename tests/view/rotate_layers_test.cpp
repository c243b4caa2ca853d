// The layer-rotation engine: queue, timing, the end callback, dropped moves, shortcuts and
// the lifetime of its routines.
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/log.h"
#include "platform/rotation.h"
#include "view/cube_template.h"
#include "view/move_table.h"
#include "view/rotate_layers.h"
#include "view_rig.h"

namespace {

using viewtest::ViewRig;

// Frames until the engine is idle again, counting the frame that starts the move.
int frames_busy(ViewRig& rig) {
    // The step comes before the test because a queued move sets isRotating only when a frame picks
    // it up; testing first would return at once. The limit of 10000 ends the loop if a turn never
    // does.
    int frames = 0;
    do {
        rig.runtime().step();
        ++frames;
    } while (rig.engine().isRotating && frames < 10000);
    return frames;
}

TEST(RotateLayers, QueuedMovesPlayInOrderEachStartingAfterThePreviousEnds) {
    ViewRig rig(3);
    cube::RubiksCube model(cube::solved_state(3), "URFDLB");
    rig.Paint(model);
    auto& engine = rig.engine();
    engine.rotateTime = 0.2f;
    int ends = 0;
    engine.rotateEnd = [&] { ++ends; };
    const std::vector<std::string> moves = {"R", "U", "R'", "F2", "U'", "B", "L2", "D'"};
    for (const auto& m : moves) engine.queue.push_back(m);
    // Follow the queue frame by frame: a move leaves it only once the previous one is done.
    std::size_t started = 0;
    // Holds the state left by the previous frame. When the queue shrinks in this frame, that state
    // tells whether the new move cut into a turn still running.
    bool was_rotating = false;
    for (int frame = 0; frame < 2000 && (started < moves.size() || engine.isRotating); ++frame) {
        const std::size_t waiting = engine.queue.size();
        rig.runtime().step();
        if (engine.queue.size() < waiting) {
            EXPECT_FALSE(was_rotating) << "move " << started << " started during a turn";
            ++started;
        }
        was_rotating = engine.isRotating;
    }
    rig.RunUntilIdle();
    EXPECT_EQ(started, moves.size());
    EXPECT_EQ(ends, static_cast<int>(moves.size()));
    for (const auto& m : moves) model.rotate(m);
    EXPECT_EQ(rig.Read(), model.state.substr(1));
}

TEST(RotateLayers, TurnsLastRotateTimeOverSpeedAndHalfTurnsTwiceAsLong) {
    ViewRig rig(3);
    auto& engine = rig.engine();
    engine.rotateTime = 0.5f;
    // Converts frame counts to seconds. The tolerance of two frames covers the frame that starts
    // the move and the rounding at its end.
    const double fps = rig.runtime().timer().frames_per_second();
    engine.queue.push_back("R");
    EXPECT_NEAR(frames_busy(rig) / fps, 0.5, 2 / fps);
    engine.queue.push_back("R2");
    // A half turn covers twice the angle at the same pace, so 0.5 s becomes 1.0 s.
    EXPECT_NEAR(frames_busy(rig) / fps, 1.0, 2 / fps);
    // The stored speed factor scales every turn.
    rig.runtime().settings().set_float("SolveSpeed", 2.0f);
    engine.queue.push_back("U");
    // With a speed factor of 2 the quarter turn takes 0.5 / 2 = 0.25 s.
    EXPECT_NEAR(frames_busy(rig) / fps, 0.25, 2 / fps);
}

TEST(RotateLayers, HalfTurnEndsExactlyHalfWayRoundThoughItAimsOneDegreeShort) {
    ViewRig rig(3);
    platform::Node& pivot = *rig.engine().uLayer.get();
    rig.engine().rotateTime = 0.1f;
    // The quarter turn brings the pivot to 90 degrees and the half turn adds 180, which gives the
    // 270 expected below.
    rig.Play({"U", "U2"});
    EXPECT_FLOAT_EQ(rig.engine().newUAngle, 270);
    EXPECT_LT(platform::angle_between(pivot.local_rotation(), platform::euler(0, 270, 0)), 1e-3f);
    // The next turn of the same layer starts from there.
    rig.Play({"U"});
    EXPECT_LT(platform::angle_between(pivot.local_rotation(), platform::euler(0, 0, 0)), 1e-3f);
    // The stored angle is not wrapped: 270 + 90 is kept as 360, although as a rotation it equals
    // 0.
    EXPECT_FLOAT_EQ(rig.engine().oldUAngle, 360);
}

TEST(RotateLayers, FourQuarterTurnsRestoreEveryCubelet) {
    ViewRig rig(3);
    auto& engine = rig.engine();
    engine.rotateTime = 0.1f;
    std::vector<glm::vec3> places;
    for (const auto& c : engine.cubeOriginal) places.push_back(c->world_position());
    rig.Play({"U", "U", "U", "U"});
    // The list cube follows the moves while cubeOriginal keeps the starting order, so after four
    // quarter turns the two must match again. The positions are checked as well, since the list
    // alone would not show a cubelet left in the wrong place.
    EXPECT_EQ(engine.cube, engine.cubeOriginal);
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_LT(glm::distance(engine.cubeOriginal[i]->world_position(), places[i]), 1e-4f);
    // The cubelet must hang under the cube's own node again, not under the pivot that turned it.
    EXPECT_EQ(&engine.cubeOriginal[0]->parent()->ref().get()[0], engine.rubiksCube.get());
}

// A text paired with a size that must refuse it. The same text may be valid elsewhere: "M" plays
// on order 3 but is dropped on 2 and 4.
struct DroppedCase {
    int n;
    std::string move;
};

class DroppedMoves : public ::testing::TestWithParam<DroppedCase> {};

// A move the size does not have, or a string outside the table, starts nothing: the engine
// stays idle, and the move queued after it plays normally.
TEST_P(DroppedMoves, LeaveTheEngineIdleAndTheNextMovePlays) {
    const DroppedCase& c = GetParam();
    base::LogCapture log;
    ViewRig rig(c.n);
    auto& engine = rig.engine();
    engine.rotateTime = 0.1f;
    int ends = 0;
    engine.rotateEnd = [&] { ++ends; };
    // A copy of the arrangement, to show first that the dropped move changed nothing and later
    // that F did.
    const std::vector<platform::NodeRef> before = engine.cube;
    engine.queue.push_back(c.move);
    rig.runtime().step();
    EXPECT_FALSE(engine.isRotating) << c.move;
    EXPECT_TRUE(engine.queue.empty());
    EXPECT_EQ(rig.runtime().routines().running_count(), 0u);
    EXPECT_EQ(engine.cube, before);
    EXPECT_FLOAT_EQ(engine.newUAngle + engine.newMAngle + engine.newEAngle + engine.newUwAngle, 0);
    // A valid move must still run to its end, which shows that the dropped one did not block the
    // engine.
    rig.Play({"F"});
    EXPECT_EQ(ends, 1);
    EXPECT_NE(engine.cube, before);
}

// GoogleTest accepts only letters, digits and underscores in these names, so a prime becomes "i"
// and other signs "x". The index keeps names unique and covers the empty move: "U'2" gives
// "n3_Ui2_7" and "" gives "n3__6".
std::string case_name(const ::testing::TestParamInfo<DroppedCase>& info) {
    std::string name = "n" + std::to_string(info.param.n) + "_";
    for (char c : info.param.move)
        name += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c)
                : c == '\''                                 ? "i"
                                                            : "x";
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DroppedMoves,
    ::testing::Values(DroppedCase{2, "M"}, DroppedCase{2, "3U"}, DroppedCase{2, "E'"},
                      DroppedCase{3, "4Rw"}, DroppedCase{3, "Mw"}, DroppedCase{3, "uw"},
                      DroppedCase{3, ""}, DroppedCase{3, "U'2"}, DroppedCase{3, "U4"},
                      DroppedCase{3, "Q"}, DroppedCase{3, "2x"}, DroppedCase{4, "M"},
                      DroppedCase{4, "2R"}, DroppedCase{4, "3Uw'"}, DroppedCase{4, "E2"}),
    case_name);

TEST(RotateLayers, WholeCubeTurnsRunTheirLayersSideBySide) {
    ViewRig rig(3);
    auto& engine = rig.engine();
    engine.rotateTime = 0.2f;
    int ends = 0;
    engine.rotateEnd = [&] { ++ends; };
    engine.queue.push_back("y'");
    rig.runtime().step();
    // On order 3 a whole-cube turn is made of three layer turns, each with its own routine, all
    // started in the same frame.
    EXPECT_EQ(rig.runtime().routines().running_count(), 3u);
    rig.RunUntilIdle();
    EXPECT_EQ(ends, 3);  // one per layer
    // U counter-clockwise (code 1), E and D clockwise as seen from D (code 0): all three
    // pivots turn the same way about the same axis.
    EXPECT_FLOAT_EQ(engine.newUAngle, -90);
    EXPECT_FLOAT_EQ(engine.newEAngle, -90);
    EXPECT_FLOAT_EQ(engine.newDAngle, -90);
}

TEST(RotateLayers, DestroyingTheViewMidTurnEndsItsRoutines) {
    ViewRig rig(4);
    auto& engine = rig.engine();
    int ends = 0;
    engine.rotateEnd = [&] { ++ends; };
    // A half turn is still under way after five frames, and R waits behind it, so the view is
    // destroyed with work both running and queued.
    engine.queue.push_back("Uw2");
    engine.queue.push_back("R");
    rig.runtime().run(5);
    ASSERT_TRUE(engine.isRotating);
    rig.runtime().scene().destroy(rig.view());
    rig.runtime().run(100);
    // The engine went with the view, so its reference must not be used from here on. The local
    // counter can still be read, and it shows that an abandoned turn does not call rotateEnd.
    EXPECT_FALSE(rig.alive());
    EXPECT_EQ(rig.runtime().routines().running_count(), 0u);
    EXPECT_EQ(ends, 0);
}

TEST(RotateLayers, StoredSpeedOfZeroStillEndsTheTurn) {
    ViewRig rig(2);
    rig.runtime().settings().set_float("SolveSpeed", 0.0f);
    rig.engine().rotateTime = 0.2f;
    rig.engine().queue.push_back("R");
    // Turn time is divided by the stored speed, so a zero taken as it stands would mean a turn
    // without end, and frames_busy would return its limit of 10000.
    EXPECT_LT(frames_busy(rig), 100);
}

TEST(RotateLayers, KeyboardShortcutsAreOffUntilSwitchedOn) {
    ViewRig rig(3);
    auto& engine = rig.engine();
    engine.rotateTime = 0.1f;
    platform::Input& input = rig.runtime().input();
    input.key_pressed();
    // This letter must be lost, not saved up: once shortcuts are on, a kept "u" would add a move
    // to the queue counted below.
    input.text_typed("u");
    rig.runtime().step();
    EXPECT_FALSE(engine.isRotating);
    EXPECT_TRUE(engine.queue.empty());

    engine.keyboardShortcuts = true;
    input.key_pressed();
    input.text_typed("uR");
    rig.runtime().step();
    EXPECT_TRUE(engine.isRotating);
    // Both letters are read in one frame. The U from "u" leaves the queue at once and starts, so
    // only the move from "R" waits, and the capital makes it R'.
    ASSERT_EQ(engine.queue.size(), 1u);
    EXPECT_EQ(engine.queue.front(), "R'");
}

// A view takes its scheduler and keys from its template only: one made without them stands
// still beside a running runtime, and the templated view beside it turns.
TEST(RotateLayers, AViewMadeWithoutItsContextTakesNothingFromTheRunningApp) {
    ViewRig rig(3);
    // This view is added directly instead of being instantiated from a registered template, so it
    // shares the scene with the running app but gets no context.
    platform::Node& bare = rig.runtime().scene().root().add_child(view::MakeCubeView(3));
    auto* engine = bare.get_component<view::RotateLayers>();
    ASSERT_NE(engine, nullptr);
    engine->rotateTime = 0.1f;
    engine->keyboardShortcuts = true;
    engine->queue.push_back("R");
    rig.engine().rotateTime = 0.1f;
    rig.engine().queue.push_back("R");
    platform::Input& input = rig.runtime().input();
    input.key_pressed();
    input.text_typed("u");
    rig.runtime().step();
    EXPECT_TRUE(rig.engine().isRotating);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(engine->isRotating) << "frame " << i;
        rig.runtime().step();
    }
    EXPECT_TRUE(engine->queue.empty()) << "R is dropped and the typed u never read";
}

TEST(MoveTable, ShortcutsGiveTheirMoves) {
    // For most keys lower case gives the plain turn, upper case its inverse and a digit the half
    // turn; 'j' and 'k' break the pattern and give half turns. A character without a shortcut
    // comes back unchanged, as '?' does.
    const std::pair<char, const char*> table[] = {
        {'u', "U"},   {'s', "S"},   {'M', "M'"},  {'X', "x'"},  {'Z', "z'"},
        {'1', "U2"},  {'6', "R2"},  {'q', "Uw"},  {'Q', "Uw'"}, {'7', "Uw2"},
        {'W', "Rw'"}, {'9', "Fw2"}, {'0', "Dw2"}, {'t', "Lw"},  {'j', "Lw2"},
        {'G', "Bw'"}, {'k', "Bw2"}, {'x', "x"},   {'y', "y"},   {'?', "?"}};
    for (const auto& [typed, move] : table) EXPECT_EQ(view::shortcut_move(typed), move) << typed;
}

TEST(MoveTable, CompoundMovesNameTheirLayersInOrder) {
    using view::Layer;
    using Ops = std::vector<view::LayerTurn>;
    // Code 0 is clockwise, 1 counter-clockwise and 2 a half turn, each seen from the layer's own
    // side. Layers on opposite sides therefore need opposite codes to turn together: "x" is R with
    // 0 but L with 1. Half turns need no such change. Order 4 turns whole cubes with two wide
    // layers, and "U3", three quarter turns, becomes one turn the other way.
    const struct {
        int n;
        const char* move;
        Ops ops;
    } table[] = {
        {3, "x", {{Layer::R, 0}, {Layer::M, 1}, {Layer::L, 1}}},
        {4, "x", {{Layer::Rw, 0}, {Layer::Lw, 1}}},
        {2, "x", {{Layer::R, 0}, {Layer::L, 1}}},
        {3, "z'", {{Layer::F, 1}, {Layer::S, 1}, {Layer::B, 0}}},
        {3, "z2", {{Layer::F, 2}, {Layer::S, 2}, {Layer::B, 2}}},
        {3, "l2", {{Layer::L, 2}, {Layer::M, 2}}},
        {3, "Uw'", {{Layer::U, 1}, {Layer::E, 0}}},
        {3, "2R", {{Layer::M, 1}}},
        {3, "3R", {{Layer::L, 1}}},
        {2, "u", {{Layer::U, 0}, {Layer::D, 1}}},
        {4, "Bw'", {{Layer::Bw, 1}}},
        {4, "b", {{Layer::Bw, 0}}},
        {4, "4Lw", {{Layer::Lw, 0}, {Layer::Rw, 1}}},
        {4, "U3", {{Layer::U, 1}}},
    };
    for (const auto& [n, move, ops] : table) EXPECT_EQ(view::move_operations(move, n), ops) << move;
    // All are refused on order 4, though some have meaning elsewhere: "M" is a move on order 3,
    // and a typed 'X' is a shortcut for x' but no move text itself.
    for (const char* bad : {"", "w", "Mw", "uw", "X", "UU", "M", "2U", "5U"})
        EXPECT_FALSE(view::move_operations(bad, 4)) << bad;
}

}  // namespace
