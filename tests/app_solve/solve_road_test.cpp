/*
 * Drives the solve road from the faces to the playback, with hooks that record calls instead of
 * drawing anything. A test fills the faces, calls Solve, and then runs the stored transition
 * callback itself, since the moves and states are built only at that cue. Failures arrive through
 * the callback, the status and the error log. The later tests add measured sticker colours, which
 * let a failing scan be corrected before it is solved again.
 */
#include <gtest/gtest.h>

#include "app/solve/solve_road.h"
#include "base/log.h"
#include "cube/pipelines/rubiks_cube_333_short.h"
#include "cube/rubiks_cube.h"
#include "vision/synthetic/face_renderer.h"

#include <algorithm>

namespace {

using app::SolveRoad;
using cube::Cubface;
using cube::EFaceName;

// A road on a 2x2x2 view whose hooks record what they were asked.
struct Fixture {
    // The hook reads this on each call, so a test can change the order after the faces were made.
    int mode = 2;
    std::vector<std::string> colored;
    int recog_succeed = 0;
    int accepted = 0;
    std::vector<std::function<void()>> pending;  // transitions not yet at their cue
    std::vector<app::SolveOrigin> shown;
    std::vector<std::string> errors;
    SolveRoad road;

    // The lambdas capture this, so a Fixture must not be copied or moved. start_transition only
    // stores the callback: a successful solve stays unfinished until the test runs pending[0]().
    Fixture() {
        road.hooks().mode = [this] { return mode; };
        road.hooks().do_color = [this](const Cubface& f) { colored.push_back(f.ToString()); };
        road.hooks().on_recog_succeed = [this] { ++recog_succeed; };
        road.hooks().on_solve_accepted = [this] { ++accepted; };
        road.hooks().start_transition = [this](std::function<void()> done) {
            pending.push_back(done);
        };
        road.hooks().show_playback = [this](app::SolveOrigin origin) { shown.push_back(origin); };
        road.hooks().log_error = [this](const std::string& m) { errors.push_back(m); };
    }

    // Sets every face from a URFDLB input string of the model.
    void enter(const std::string& input) {
        // Sticker i of face k sits at k * s + i; on a 3x3x3 sticker 2 of Down is 3 * 9 + 2 = 29.
        // The face order is spelled out because the input string follows URFDLB. InitSolveData has
        // to run first, with the same mode, so that the stickers exist.
        const int s = mode * mode;
        const EFaceName order[] = {EFaceName::Up,   EFaceName::Right, EFaceName::Front,
                                   EFaceName::Down, EFaceName::Left,  EFaceName::Back};
        for (int k = 0; k < 6; ++k) {
            Cubface& f = road.solveData[order[k]];
            for (int i = 0; i < s; ++i)
                f.SetColor(i, input.substr(static_cast<size_t>(k * s + i), 1));
        }
    }
};

// Starts from the solved string, n * n copies of each letter, and turns it. With no moves it
// returns the solved string itself, which the tests use as the expected end state.
std::string scrambled(int n, const std::vector<std::string>& moves) {
    std::string s;
    for (char c : std::string("URFDLB")) s += std::string(static_cast<size_t>(n * n), c);
    cube::RubiksCube c(s, "URFDLB");
    for (const auto& m : moves) c.rotate(m);
    return c.get_facelet_string(true);
}

TEST(SolveRoad, InitialFacesAndTheSolveInput) {
    Fixture fx;
    fx.road.InitSolveData(true);
    ASSERT_EQ(fx.road.solveData.size(), 6u);
    EXPECT_EQ(fx.road.GetSolveInput(), "UUUURRRRFFFFDDDDLLLLBBBB");
    fx.road.InitSolveData(false);
    EXPECT_EQ(fx.road.GetSolveInput(), std::string(24, 'U'));  // "A" counts as U
    // The counts keep "A" apart from U, unlike the solve input, and list unused colours with 0.
    EXPECT_EQ(fx.road.GetSolveCount().at("A"), 24);
    EXPECT_EQ(fx.road.GetSolveCount().at("B"), 0);
    fx.mode = 0;  // no cube view yet: faces without stickers
    fx.road.InitSolveData(true);
    EXPECT_EQ(fx.road.GetSolveInput(), "");
}

TEST(SolveRoad, RecognisedRightAndDownFacesAreReoriented) {
    Fixture fx;
    fx.mode = 3;
    fx.road.InitSolveData(true);
    // Distinct letters stand in for colours so that each sticker's new position can be followed.
    Cubface read;
    for (char c : std::string("abcdefghi"))
        read.cubies.emplace_back(0, 0, 0, 0, std::string(1, c), 0, 0, true);
    fx.road.recognitionFace = static_cast<int>(EFaceName::Right);
    fx.road.RecogPreview(read);
    // The rows abc, def, ghi become gda, heb, ifc: a quarter turn clockwise. The Down face below
    // is turned by half, which reverses the string, and the drawing hook must receive the turned
    // face.
    EXPECT_EQ(fx.road.solveData[EFaceName::Right].ToString(), "gdahebifc");
    fx.road.recognitionFace = static_cast<int>(EFaceName::Down);
    fx.road.RecogPreview(read);
    EXPECT_EQ(fx.road.solveData[EFaceName::Down].ToString(), "ihgfedcba");
    EXPECT_EQ(fx.colored.back(), "ihgfedcba");
}

TEST(SolveRoad, GridCorrectionsGoThroughTheFaceMaps) {
    Fixture fx;
    fx.mode = 3;
    fx.road.InitSolveData(true);
    // On the Right face grid position 0 shows stored sticker RRu()[0] = 2.
    fx.road.recognitionFace = static_cast<int>(EFaceName::Right);
    fx.road.ChangeColor(std::map<int, std::string>{{0, "F"}});
    EXPECT_EQ(fx.road.solveData[EFaceName::Right].cubies[2].color, "F");
    EXPECT_TRUE(fx.road.solveData[EFaceName::Right].succeed);
    EXPECT_EQ(fx.road.recognitionFaceLast, 1);
    fx.road.recognitionFace = static_cast<int>(EFaceName::Down);
    // Down is stored half turned, so grid position 1 is sticker 8 - 1 = 7. Position 99 is outside
    // the face and has to be ignored without spoiling the valid correction beside it.
    fx.road.ChangeColor(std::map<int, std::string>{{1, "B"}, {99, "B"}});
    EXPECT_EQ(fx.road.solveData[EFaceName::Down].cubies[7].color, "B");
    // Correcting an earlier face again never lowers the last accepted face.
    fx.road.recognitionFace = 0;
    fx.road.ChangeColor(std::map<int, std::string>{{4, "U"}});
    EXPECT_EQ(fx.road.recognitionFaceLast, 2);
    // One notice for each ChangeColor call, not for each sticker.
    EXPECT_EQ(fx.recog_succeed, 3);
}

TEST(SolveRoad, FailuresCallBackWithFalseAndLogTheMessage) {
    struct Case {
        std::string input;
        cube::SolveStatus status;
        std::string message;
    };
    // The R turn leaves sticker 0 white and sticker 4 red, so the copy makes 3 U and 5 R instead
    // of 4 of each, which no cube can have.
    std::string wrong = scrambled(2, {"R"});
    wrong[0] = wrong[4];
    const Case cases[] = {
        {scrambled(2, {}), cube::SolveStatus::AlreadySolved, "Cube has already solved!"},
        {wrong, cube::SolveStatus::Impossible, "Please correct color!"},
    };
    for (const auto& c : cases) {
        Fixture fx;
        fx.road.InitSolveData(true);
        fx.enter(c.input);
        // Starts true, so only a real call with false can satisfy the check.
        bool answered = true;
        base::LogCapture quiet;
        fx.road.Solve(app::SolveOrigin::Manual, [&](bool ok) { answered = ok; });
        EXPECT_FALSE(answered);
        EXPECT_EQ(fx.road.last_status(), c.status);
        EXPECT_TRUE(fx.road.last_failed());
        EXPECT_EQ(fx.errors, std::vector<std::string>{c.message});
        // A failure must neither start the transition nor count as accepted.
        EXPECT_TRUE(fx.pending.empty());
        EXPECT_EQ(fx.accepted, 0);
    }
    // A never-coloured manual cube counts as all "U": a colour-count failure.
    Fixture fx;
    base::LogCapture quiet;
    fx.road.InitSolveData(false);
    // Before the first solve there is no status at all. The call below also shows that the
    // callback may be null.
    EXPECT_EQ(fx.road.last_status(), std::nullopt);
    fx.road.Solve(app::SolveOrigin::Manual, nullptr);
    EXPECT_EQ(fx.road.last_status(), cube::SolveStatus::Impossible);
}

TEST(SolveRoad, SuccessBuildsMovesAndStatesAtTheTransitionCue) {
    Fixture fx;
    fx.road.InitSolveData(true);
    const std::string input = scrambled(2, {"R", "U", "F'", "U2"});
    fx.enter(input);
    bool called = false;
    fx.road.Solve(app::SolveOrigin::Scan, [&](bool) { called = true; });
    // Success is not reported through the callback; the accepted hook and the stored transition
    // show it.
    EXPECT_FALSE(called);
    EXPECT_EQ(fx.accepted, 1);
    ASSERT_EQ(fx.pending.size(), 1u);
    EXPECT_TRUE(fx.road.cubeSolution.empty());
    // The faces change before the cue: the completion must not depend on them.
    fx.road.InitSolveData(false);
    fx.pending[0]();
    EXPECT_EQ(fx.shown, std::vector<app::SolveOrigin>{app::SolveOrigin::Scan});
    ASSERT_FALSE(fx.road.cubeSolution.empty());
    // The states include the starting one: after n moves there are n + 1, from the entered cube to
    // the solved one.
    EXPECT_EQ(fx.road.fullSolution.size(), fx.road.cubeSolution.size() + 1);
    EXPECT_EQ(fx.road.fullSolution.front(), input);
    EXPECT_EQ(fx.road.fullSolution.back(), scrambled(2, {}));
}

TEST(SolveRoad, ShorterSolutionsUseTheBudgetedSecondEngineForA3x3x3) {
    const std::string input = scrambled(3, {"R", "U", "F'", "L", "D2", "B", "R2", "U'", "F"});
    cube::SolveSettings shorter;
    shorter.shorter = true;
    auto classic = cube::solve_state(3, input);
    auto short_ = cube::solve_state(3, input, shorter);
    ASSERT_EQ(classic.status, cube::SolveStatus::Solved);
    ASSERT_EQ(short_.status, cube::SolveStatus::Solved);
    // Both engines return a cube through the same base pointer, so its dynamic type shows which
    // one ran. The statuses are asserted first because a failed solve need not hold a cube.
    EXPECT_EQ(dynamic_cast<cube::RubiksCube333Short*>(classic.cube.get()), nullptr);
    EXPECT_NE(dynamic_cast<cube::RubiksCube333Short*>(short_.cube.get()), nullptr);
    // Other orders have one engine; the setting changes nothing there.
    auto two = cube::solve_state(2, scrambled(2, {"R", "U"}), shorter);
    EXPECT_EQ(two.status, cube::SolveStatus::Solved);

    // Through the road: the switch reaches the solve, and the moves solve the cube.
    Fixture fx;
    fx.mode = 3;
    fx.road.InitSolveData(true);
    fx.enter(input);
    fx.road.shorterSolutions = true;
    fx.road.Solve(app::SolveOrigin::Manual, nullptr);
    ASSERT_EQ(fx.pending.size(), 1u);
    fx.pending[0]();
    ASSERT_FALSE(fx.road.cubeSolution.empty());
    EXPECT_LE(fx.road.cubeSolution.size(), 21u);
    EXPECT_EQ(fx.road.fullSolution.back(), scrambled(3, {}));
}

TEST(SolveRoad, ACubeViewOfAnotherOrderThanTheFacesIsAMalformedSolve) {
    // The faces hold a 2x2x2 while the cube view says 3x3x3 (or an order with no solver).
    for (int mode : {3, 5}) {
        Fixture fx;
        base::LogCapture quiet;
        fx.road.InitSolveData(true);
        fx.enter(scrambled(2, {"R"}));
        // Changed only after enter, which cuts the string by the current mode. The road then has
        // 24 stickers where a 3x3x3 needs 54, and must answer Malformed instead of reading past
        // them.
        fx.mode = mode;
        bool answered = true;
        fx.road.Solve(app::SolveOrigin::Manual, [&](bool ok) { answered = ok; });
        EXPECT_FALSE(answered) << mode;
        EXPECT_EQ(fx.road.last_status(), cube::SolveStatus::Malformed) << mode;
        EXPECT_TRUE(fx.pending.empty()) << mode;
    }
}

}  // namespace

namespace {

// A scanned 3x3x3: every sticker measured with its letter's sticker colour, plus a little
// per-sticker variation.
void scan_faces(Fixture& fx, const std::string& input) {
    // The mode comes first, because both InitSolveData and enter size their work by it; the
    // letters come next, because the measured colours are looked up from them.
    fx.mode = 3;
    fx.road.InitSolveData(true);
    fx.enter(input);
    // Counts on across the faces. The offsets repeat with periods 5, 3 and 4, so the triple recurs
    // only after 60 stickers, more than the 54 here. For k = 7 they are 0, 0 and +1.
    int k = 0;
    for (auto& [name, face] : fx.road.solveData)
        for (auto& c : face.cubies) {
            const auto rgb = vision::synth::sticker_rgb(c.color[0]);
            // Marks the sticker as measured; a correction by hand clears this again.
            c.valid = true;
            auto vary = [](int v, int d) { return static_cast<float>(std::clamp(v + d, 0, 255)); };
            c.r = vary(rgb[0], k % 5 - 2);
            c.g = vary(rgb[1], k % 3 - 1);
            c.b = vary(rgb[2], k % 4 - 2);
            ++k;
        }
}

TEST(SolveRoadResolution, MisreadStickersOfAScanAreFixedAndCanBeUndone) {
    const std::string input = scrambled(3, {"R", "U", "F'", "L2", "D", "B'"});
    Fixture fx;
    scan_faces(fx, input);
    // Misread: red taken for orange on the Right face, white for blue on the Down face.
    auto& right = fx.road.solveData[EFaceName::Right].cubies;
    auto& down = fx.road.solveData[EFaceName::Down].cubies;
    const size_t r = static_cast<size_t>(
        std::find_if(right.begin(), right.end(), [](auto& c) { return c.color == "R"; }) -
        right.begin());
    const size_t d = static_cast<size_t>(
        std::find_if(down.begin(), down.end(), [](auto& c) { return c.color == "U"; }) -
        down.begin());
    // find_if gives the end, index 9, when no such sticker exists, so this has to be checked
    // before the index is used.
    ASSERT_LT(r, 9u);
    ASSERT_LT(d, 9u);
    right[r].color = "L";
    down[d].color = "B";
    std::vector<vision::resolve::StickerChange> notified;
    fx.road.hooks().on_resolved = [&](const auto& changes) { notified = changes; };
    bool answered = true;
    fx.road.Solve(app::SolveOrigin::Scan, [&](bool ok) { answered = ok; });
    ASSERT_EQ(fx.pending.size(), 1u) << fx.road.last_message();
    EXPECT_TRUE(answered);  // not called on success
    EXPECT_EQ(fx.road.resolvedChanges.size(), 2u);
    EXPECT_EQ(notified.size(), 2u);
    // The resolved letters are written back into the faces, so the solve input equals the true
    // cube again.
    EXPECT_EQ(fx.road.GetSolveInput(), input);
    fx.pending[0]();
    EXPECT_EQ(fx.road.fullSolution.front(), input);
    // Undo brings back the misread letter and moves the current face to the first one that had
    // been changed.
    fx.road.UndoResolution();
    EXPECT_EQ(fx.road.solveData[EFaceName::Right].cubies[r].color, "L");
    EXPECT_EQ(fx.road.recognitionFace, static_cast<int>(notified.front().face));
}

TEST(SolveRoadResolution, OnlyFailingScansAreResolvedAndOnlyWhenSwitchedOn) {
    const std::string input = scrambled(3, {"R", "U2", "F"});
    base::LogCapture quiet;
    {  // a reading that solves is used as it is
        Fixture fx;
        scan_faces(fx, input);
        fx.road.Solve(app::SolveOrigin::Scan, nullptr);
        EXPECT_EQ(fx.pending.size(), 1u);
        EXPECT_TRUE(fx.road.resolvedChanges.empty());
    }
    // Turns the first U on the Up face into D, which leaves 8 white and 10 yellow stickers: a
    // reading that fails unless it is resolved.
    auto misread = [&](Fixture& fx) {
        scan_faces(fx, input);
        auto& up = fx.road.solveData[EFaceName::Up].cubies;
        for (auto& c : up)
            if (c.color == "U") {
                c.color = "D";
                break;
            }
    };
    {  // switched off
        Fixture fx;
        misread(fx);
        fx.road.resolveColors = false;
        fx.road.Solve(app::SolveOrigin::Scan, nullptr);
        EXPECT_TRUE(fx.pending.empty());
        EXPECT_EQ(fx.road.last_status(), cube::SolveStatus::Impossible);
    }
    {  // the manual road is never resolved
        Fixture fx;
        misread(fx);
        fx.road.Solve(app::SolveOrigin::Manual, nullptr);
        EXPECT_TRUE(fx.pending.empty());
    }
    {  // a sticker corrected on the check grid counts as set by hand and is kept
        Fixture fx;
        misread(fx);
        fx.road.recognitionFace = static_cast<int>(EFaceName::Up);
        auto& up = fx.road.solveData[EFaceName::Up].cubies;
        const int wrong = static_cast<int>(
            std::find_if(up.begin(), up.end(), [](auto& c) { return c.color == "D"; }) -
            up.begin());
        // The same wrong letter is set again, now by hand. That clears valid, so the resolution
        // must leave the sticker alone and the solve fails.
        fx.road.ChangeColor(std::map<int, std::string>{{wrong, "D"}});
        EXPECT_FALSE(up[static_cast<size_t>(wrong)].valid);
        fx.road.Solve(app::SolveOrigin::Scan, nullptr);
        EXPECT_TRUE(fx.pending.empty());
    }
}

}  // namespace
