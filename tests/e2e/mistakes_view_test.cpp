// What the user sees while fixing mistakes on the manual road: the arrow keys move over the
// face as the cube view draws it, an undo or redo on another face turns the view there, the
// error screen shows the cube beside its net with a marked sticker facing the viewer, and a
// cube with blank stickers or one solved already is never played back.
#include <algorithm>
#include <cmath>

#include "../cube/diagnosis_cases.h"
#include "mistakes_fixture.h"
#include "ui/cube_showcase.h"
#include "ui/panel_error_screen.h"
#include "ui/screen.h"

namespace {

using e2e::Mistakes;

class MistakesView : public Mistakes {
  protected:
    // Where sticker `index` of `face` is drawn (screen pixels, y up).
    glm::vec2 Drawn(cube::EFaceName face, int index) {
        auto* view = L().faces().CubeViewNode()->get_component<view::CubeView>();
        auto* camera = L().views().uiCamera->get_component<platform::SceneCamera>();
        const platform::Node* sticker = view->cubletDict[face][static_cast<size_t>(index)].get();
        return glm::vec2(camera->world_to_screen_point(sticker->world_position(),
                                                       harness->runtime().input().screen_size()));
    }
};

// On every face, however the view turns it, each arrow from the middle sticker lands on the
// neighbour drawn in that direction; Tab keeps the reading order.
TEST_F(MistakesView, ArrowsMoveOverTheFaceAsTheViewDrawsIt) {
    OpenManual(3);
    struct Arrow {
        platform::Key key;
        glm::vec2 direction;  // on screen, y up
    };
    const Arrow arrows[] = {{platform::Key::Right, {1, 0}},
                            {platform::Key::Left, {-1, 0}},
                            {platform::Key::Up, {0, 1}},
                            {platform::Key::Down, {0, -1}}};
    int differsFromStoredOrder = 0;
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        if (face > 0) TurnTo(face);
        const auto name = static_cast<cube::EFaceName>(face);
        for (const Arrow& arrow : arrows) {
            // Tab in reading order to the middle sticker.
            for (int i = 0; i < 10 && ManualPanel().Focus() != 4; ++i) Press(platform::Key::Tab);
            ASSERT_EQ(ManualPanel().Focus(), 4);
            Press(arrow.key);
            const int to = ManualPanel().Focus();
            ASSERT_NE(to, 4) << platform::key_name(arrow.key);
            const glm::vec2 step = Drawn(name, to) - Drawn(name, 4);
            EXPECT_GT(glm::dot(glm::normalize(step), arrow.direction), 0.9f)
                << platform::key_name(arrow.key) << " went to " << to;
            const int stored[] = {5, 3, 1, 7};
            differsFromStoredOrder += to != stored[&arrow - arrows];
        }
    }
    // Some faces are drawn turned, so the stored order would have gone wrong there.
    EXPECT_GT(differsFromStoredOrder, 0);
}

// On the error net the arrows go where they point among the stickers as laid out, staying on
// the selected sticker's face and stopping at its edge.
TEST_F(MistakesView, ArrowsOnTheErrorNetFollowItsLayout) {
    OpenManual(3);
    std::string input = diagnosis_cases::turned(3, "R U");
    input[0] = input[0] == 'U' ? 'D' : 'U';
    Fill(input);
    ASSERT_TRUE(PressSolve());
    harness->Step(2);
    struct Row {
        platform::Key key;
        int to;  // stored index on the face, from its middle
    };
    for (int face = 0; face < 6; ++face)
        for (Row r : {Row{platform::Key::Right, 5}, Row{platform::Key::Left, 3},
                      Row{platform::Key::Up, 1}, Row{platform::Key::Down, 7}}) {
            SCOPED_TRACE(std::to_string(face) + " " + platform::key_name(r.key));
            Error().SelectSticker(face * 9 + 4);
            Press(r.key);
            EXPECT_EQ(Error().Selected(), face * 9 + r.to);
            Press(r.key);  // at the edge: stays
            EXPECT_EQ(Error().Selected(), face * 9 + r.to);
        }
}

// An undo of a sticker on another face turns the view to that face, and so does the redo.
TEST_F(MistakesView, UndoOnAnotherFaceTurnsTheViewThere) {
    OpenManual(3);
    ui::PanelManual& manual = ManualPanel();
    manual.shadeColor = "R";
    manual.ColourSticker(0);  // on Up
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::SharedButton::kNext));
    WaitForTheTurn();
    ASSERT_EQ(Road().recognitionFace, 1);
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::SharedButton::kNext));
    WaitForTheTurn();
    ASSERT_EQ(Road().recognitionFace, 2);
    manual.shadeColor = "B";
    manual.ColourSticker(3);  // on Down
    // The Down sticker is undone where it is: no turn.
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::ErrorProButton::kUndo));
    EXPECT_EQ(Road().recognitionFace, 2);
    EXPECT_FALSE(L().faces().Rotating());
    // The Up sticker: the view turns to Up and the screen is usable again afterwards.
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::ErrorProButton::kUndo));
    EXPECT_EQ(L().faces().EnteredFace(cube::EFaceName::Up)->cubies[0].color, "A");
    EXPECT_EQ(Road().recognitionFace, 0);
    WaitForTheTurn();
    const auto* next =
        Manual().find(ui::SharedButton::kNext)->get_component<platform::Selectable>();
    EXPECT_TRUE(next->interactable);
    // Redo of the Down sticker, from Up: back to Down.
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::ErrorProButton::kRedo));
    EXPECT_EQ(Road().recognitionFace, 0) << "the Up sticker is redone first";
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::ErrorProButton::kRedo));
    EXPECT_EQ(Road().recognitionFace, 2);
    WaitForTheTurn();
    EXPECT_EQ(L().faces().EnteredFace(cube::EFaceName::Down)->cubies[3].color, "B");
}

// The error screen fits the cube view into its window beside the net, the first sticker it
// names turned towards the viewer, and puts the view back when the user goes to fix it.
TEST_F(MistakesView, ErrorScreenShowsTheCubeBesideTheNetTurnedToTheFault) {
    for (const char* corner : {"DLF", "URB", "DRB"}) {
        SCOPED_TRACE(corner);
        OpenManual(3);
        std::string input = diagnosis_cases::turned(3, "R U");
        const auto stickers = diagnosis_cases::corner(3, corner);
        input[static_cast<size_t>(stickers[1])] = input[static_cast<size_t>(stickers[0])];
        Fill(input);
        platform::Node* viewNode = L().faces().CubeViewNode();
        const glm::vec3 scaleBefore = viewNode->local_scale();
        const glm::quat turnBefore = viewNode->local_rotation();
        ASSERT_TRUE(PressSolve());
        harness->Step(20);
        ASSERT_TRUE(Error().Showcase().Placed());
        const glm::ivec2 screen = harness->runtime().input().screen_size();
        auto* view = viewNode->get_component<view::CubeView>();
        const platform::Node& camera = *L().views().uiCamera.get();
        const platform::Rect window =
            ui::CubeShowcase::ScreenRect(*ErrorNode().find(ui::PanelErrorPro::kCubeWindow), screen);
        const platform::Rect drawn = ui::CubeShowcase::DrawnRect(view->cubletDict, camera, screen);
        EXPECT_GE(drawn.min.x, window.min.x);
        EXPECT_GE(drawn.min.y, window.min.y);
        EXPECT_LE(drawn.max().x, window.max().x);
        EXPECT_LE(drawn.max().y, window.max().y);
        EXPECT_GT(std::max(drawn.size.x, drawn.size.y), 0.5f * window.size.y);
        // The window lies clear of every net sticker.
        const platform::Rect net = ui::CubeShowcase::ScreenRect(*ErrorNode().find("Net"), screen);
        for (int i = 0; i < 54; ++i) {
            const auto place = app::SolveRoad::PlaceOfInput(i, 3);
            const platform::Rect s = ui::CubeShowcase::ScreenRect(
                *ErrorNode().find("Sticker" +
                                  std::to_string(static_cast<int>(place.face) * 16 + place.index)),
                screen);
            const bool apart = s.max().x <= window.min.x || s.min.x >= window.max().x ||
                               s.max().y <= window.min.y || s.min.y >= window.max().y;
            EXPECT_TRUE(apart) << "net sticker " << i;
        }
        EXPECT_GT(net.size.x, 0);
        // The face of the first named sticker faces the viewer, in a three-quarter view: that
        // face most, then the top, then one side; no other face is seen, and the top's edge
        // runs up the screen.
        std::vector<int> named = Error().Diagnosis().stickers();
        if (Error().Diagnosis().fix) named.insert(named.begin(), Error().Diagnosis().fix->sticker);
        ASSERT_FALSE(named.empty());
        const auto place = app::SolveRoad::PlaceOfInput(named.front(), 3);
        const platform::Node* facing =
            view->cubletDict[place.face][static_cast<size_t>(place.index)].get();
        const glm::vec3 centre = viewNode->world_position();
        const glm::vec3 toViewer = glm::normalize(camera.world_position() - centre);
        const glm::vec3 toSticker = facing->world_position() - centre;
        std::vector<std::pair<float, glm::vec3>> seen;  // how squarely, which axis
        glm::vec3 faceAxis(0);
        for (int k = 0; k < 6; ++k) {
            glm::vec3 unit(0);
            unit[k / 2] = k % 2 ? -1.0f : 1.0f;
            const glm::vec3 axis = glm::normalize(viewNode->world_rotation() * unit);
            if (glm::dot(axis, glm::normalize(toSticker)) > 0.7f) faceAxis = axis;
            if (glm::dot(axis, toViewer) > 0.15f) seen.push_back({glm::dot(axis, toViewer), axis});
        }
        std::sort(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.first > b.first; });
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_GT(glm::dot(seen[0].second, faceAxis), 0.99f) << "the sticker's face first";
        // The face seen above the sticker's runs up the screen.
        auto* sceneCamera = camera.get_component<platform::SceneCamera>();
        const glm::vec3 a = sceneCamera->world_to_screen_point(centre, screen);
        float upmost = -1;
        for (size_t k = 1; k < seen.size(); ++k) {
            const glm::vec3 b =
                sceneCamera->world_to_screen_point(centre + seen[k].second * 0.5f, screen);
            upmost = std::max(upmost, glm::normalize(glm::vec2(b - a)).y);
        }
        EXPECT_GT(upmost, 0.9f) << "no face seen above the sticker's (screen y up)";
        // Back to the manual screen: the view as it was.
        EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kRecolor));
        EXPECT_FALSE(Error().Showcase().Placed());
        EXPECT_EQ(viewNode->local_scale(), scaleBefore);
        EXPECT_NEAR(std::abs(glm::dot(viewNode->local_rotation(), turnBefore)), 1.0f, 1e-4f);
        harness.reset();
    }
}

// Stickers never coloured count as white for the solve, yet a cube with any of them is never
// played back as solved: the error screen names the blank stickers. A cube coloured in full
// and solved already says so, in its title too.
TEST_F(MistakesView, BlankOrSolvedCubesAreNeverPlayedBack) {
    struct Entry {
        const char* name;
        int n;
        std::string input;  // 'A' never coloured
        bool blank;
    };
    auto blankWhite = [](std::string s) {
        std::replace(s.begin(), s.end(), 'U', 'A');
        return s;
    };
    const std::vector<Entry> entries = {
        {"solved, white never coloured", 3, blankWhite(cube::solved_state(3)), true},
        {"solved 2, white never coloured", 2, blankWhite(cube::solved_state(2)), true},
        {"solved 4, white never coloured", 4, blankWhite(cube::solved_state(4)), true},
        {"solved", 3, cube::solved_state(3), false},
        {"solved 2", 2, cube::solved_state(2), false},
        {"solved 2 held turned", 2, diagnosis_cases::turned(2, "x y"), false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        OpenManual(e.n);
        Fill(e.input);
        ASSERT_TRUE(PressSolve());
        EXPECT_FALSE(PlaybackShows(30));
        const cube::Diagnosis& d = Error().Diagnosis();
        if (e.blank) {
            ASSERT_FALSE(d.valid);
            EXPECT_EQ(d.faults.front().kind, cube::FaultKind::Blank);
            EXPECT_EQ(static_cast<int>(Error().MarkedOnNet().size()), e.n * e.n);
            EXPECT_EQ(Body().find("already solved"), std::string::npos) << Body();
        } else {
            EXPECT_TRUE(d.valid);
            EXPECT_EQ(Road().last_status(), cube::SolveStatus::AlreadySolved);
            EXPECT_NE(Body().find("already solved"), std::string::npos) << Body();
        }
        // Only a cube that could not be solved gets the red "could not be solved" title.
        const platform::Text* title = ui::TextOf(ErrorNode().find("Title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, e.blank ? "The coloured cube could not be solved"
                                       : "This cube is already solved");
        EXPECT_EQ(title->color == ui::PanelErrorPro::kAlarm, e.blank);
        harness.reset();
    }
}

}  // namespace
