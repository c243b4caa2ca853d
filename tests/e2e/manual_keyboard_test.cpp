// Colouring by hand with the keyboard: the keys stay on the face asked for, the screen names
// that face and the keys (the way on, Shift+Enter, among them), the focus mark shows on every
// colour, the edit buttons leave the cube free in a portrait window, and the error screen's
// "Solve again" and "Change it" have keys of their own.
#include <algorithm>
#include <cmath>
#include <set>

#include "mistakes_fixture.h"
#include "platform/rect_transform.h"
#include "ui/tooltips.h"
#include "view/sticker_tile.h"

namespace {

using e2e::Mistakes;

class ManualKeyboard : public Mistakes {
  protected:
    std::string TextOf(const char* part) { return ui::TextOf(Manual().find(part))->text; }
    const std::vector<platform::NodeRef>& FaceStickers(int face) {
        auto* view = L().faces().CubeViewNode()->get_component<view::CubeView>();
        return view->cubletDict[static_cast<cube::EFaceName>(face)];
    }
    // The colour a sticker object is drawn in now.
    static glm::vec4 DrawnColour(const platform::Node& sticker) {
        const auto* renderer = sticker.get_component<platform::MeshRenderer>();
        return renderer->color_override.value_or(renderer->material->color);
    }
    static float Luminance(const glm::vec4& c) {
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    }
};

// English colour names of the centres in the reference orientation, by face letter.
std::string CentreName(char letter) {
    switch (letter) {
        case 'U':
            return "white";
        case 'R':
            return "red";
        case 'F':
            return "green";
        case 'D':
            return "yellow";
        case 'L':
            return "orange";
        default:
            return "blue";
    }
}

// Face by face, Tab visits each sticker of the face asked for once and comes back to the first;
// Enter colours the focused sticker and Shift+Enter goes on to the next face, as the keys' line
// says. The title names the face and, on a 3x3x3, the centre it shows.
TEST_F(ManualKeyboard, KeysStayOnTheFaceAskedForAndTheScreenNamesIt) {
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        OpenManual(n);
        for (int face = 0; face < 6; ++face) {
            SCOPED_TRACE(face);
            ASSERT_EQ(Road().recognitionFace, face);
            const std::string title = TextOf(ui::ManualPart::kFaceTitle);
            EXPECT_NE(title.find("Face " + std::to_string(face + 1) + " of 6"), std::string::npos)
                << title;
            const std::string centre =
                CentreName(cube::face_letter(static_cast<cube::EFaceName>(face))[0]);
            EXPECT_EQ(title.find(centre + " centre") != std::string::npos, n == 3) << title;
            const platform::Node* next = ManualPanel().node().find(ui::ManualButton::kNext);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(ui::ShortcutOf(*next), "Shift+Enter") << "its tooltip names the way on";
            EXPECT_EQ(ui::ShortcutOf(*ManualPanel().node().find(ui::ManualButton::kPrevious)), "")
                << "Left moves the focus here";
            const std::string keys = TextOf(ui::ManualPart::kKeyHint);
            EXPECT_NE(keys.find(std::string("Shift+Enter ") + (face < 5 ? "Next" : "Solve")),
                      std::string::npos)
                << keys;

            const auto& stickers = FaceStickers(face);
            std::set<const platform::Node*> visited;
            int first = -1;
            for (int i = 0; i < n * n; ++i) {
                Press(platform::Key::Tab);
                if (i == 0) first = ManualPanel().Focus();
                const auto marked = ManualPanel().FocusMark().Marked();
                ASSERT_EQ(marked.size(), 1u);
                const bool onFace = std::any_of(stickers.begin(), stickers.end(),
                                                [&](auto& s) { return s.get() == marked[0]; });
                EXPECT_TRUE(onFace) << "the focus left the face at Tab " << i + 1;
                visited.insert(marked[0]);
            }
            EXPECT_EQ(static_cast<int>(visited.size()), n * n);
            Press(platform::Key::Tab);
            EXPECT_EQ(ManualPanel().Focus(), first) << "Tab did not come back round the face";

            Press(platform::Key::Digit3);  // red
            Press(platform::Key::Enter);
            const auto place = ui::PanelErrorPro::InputIndexOf(face, first, n);
            EXPECT_EQ(Road().GetDiagnosisInput()[static_cast<size_t>(place)], 'R');
            EXPECT_EQ(Road().recognitionFace, face) << "Enter went on instead of colouring";
            if (face == 5) break;
            Press(platform::Key::Enter, {false, true, false});
            WaitForTheTurn();
        }
        // Shift+Enter on the last face solves: this cube of red stickers cannot be solved.
        Press(platform::Key::Enter, {false, true, false});
        EXPECT_TRUE(harness->StepUntil([&] { return ErrorNode().active_self(); }, 300));
    }
}

// The focus mark changes the look of the focused sticker clearly whatever its colour, white
// and yellow included.
TEST_F(ManualKeyboard, TheFocusMarkShowsOnEveryColour) {
    OpenManual(3);
    Press(platform::Key::Tab);
    for (int colour = 0; colour < 6; ++colour) {
        SCOPED_TRACE(colour);
        Press(static_cast<platform::Key>(static_cast<int>(platform::Key::Digit1) + colour));
        Press(platform::Key::Enter);
        const auto marked = ManualPanel().FocusMark().Marked();
        ASSERT_EQ(marked.size(), 1u);
        const auto* glow = marked[0]->get_component<ui::StickerGlow>();
        ASSERT_TRUE(glow && glow->own);
        const float own = Luminance(glow->own->color);
        float change = 0;
        for (int frame = 0; frame < 60; ++frame) {
            harness->Step();
            change = std::max(change, std::abs(Luminance(DrawnColour(*marked[0])) - own));
        }
        EXPECT_GT(change, 0.25f) << "own luminance " << own;
    }
}

// In a portrait window the undo and redo buttons, the face's title and the keys' line cover
// no sticker of the cube, whichever face the view shows.
TEST_F(ManualKeyboard, TheEditButtonsLeaveTheCubeFreeInPortrait) {
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        OpenManual(n);
        platform::Input& input = harness->runtime().input();
        input.set_screen_size(540, 960);
        harness->Step(3);
        const glm::ivec2 screen = input.screen_size();
        auto* camera = L().views().uiCamera->get_component<platform::SceneCamera>();
        for (int face = 0; face < 6; ++face) {
            SCOPED_TRACE(face);
            if (face > 0) TurnTo(face);
            // The middles of the stickers facing the camera, in canvas units.
            const glm::vec3 eye = camera->node().world_position();
            std::vector<glm::vec2> tiles;
            for (view::StickerTile* tile :
                 L().faces().CubeViewNode()->find_components<view::StickerTile>(true)) {
                const platform::Node& sticker = tile->node();
                const glm::vec3 normal = sticker.parent()->world_rotation() * tile->normal;
                if (glm::dot(normal, eye - sticker.world_position()) <= 0) continue;
                const glm::vec3 at =
                    camera->world_to_screen_point(sticker.world_position(), screen);
                tiles.push_back(platform::screen_to_canvas({at.x, at.y}, screen));
            }
            ASSERT_FALSE(tiles.empty());
            // Half a sticker: the least distance between two sticker middles, halved.
            float half = 1e9f;
            for (size_t i = 0; i < tiles.size(); ++i)
                for (size_t j = i + 1; j < tiles.size(); ++j)
                    if (float d = glm::distance(tiles[i], tiles[j]); d > 1)
                        half = std::min(half, d);
            half /= 2;
            for (const char* part : {ui::ManualButton::kUndo, ui::ManualButton::kRedo,
                                     ui::ManualPart::kFaceTitle, ui::ManualPart::kKeyHint}) {
                const auto rect = platform::canvas_rect(*Manual().find(part), screen);
                ASSERT_TRUE(rect) << part;
                for (const glm::vec2 tile : tiles) {
                    const bool covered =
                        tile.x > rect->min.x - half && tile.x < rect->max().x + half &&
                        tile.y > rect->min.y - half && tile.y < rect->max().y + half;
                    EXPECT_FALSE(covered)
                        << part << " covers a sticker at " << tile.x << "," << tile.y;
                    if (covered) break;
                }
            }
        }
    }
}

// "Solve again" and "Change it" have keys, named in their tooltips as the other buttons' keys
// are: Ctrl+Enter takes the offered change of the one wrong sticker, Shift+Enter solves again,
// and the cube now solves.
TEST_F(ManualKeyboard, TheErrorScreensButtonsHaveKeys) {
    const std::string input = OpenErrorOfOneWrongSticker();
    ASSERT_TRUE(ErrorNode().active_self());
    EXPECT_EQ(ui::ShortcutOf(ui::ErrorProButton::kSolveAgain), "Shift+Enter");
    EXPECT_EQ(ui::ShortcutOf(ui::ErrorProButton::kAcceptFix), "Ctrl+Enter");
    Press(platform::Key::Enter, {true, false, false});
    EXPECT_NE(Road().GetDiagnosisInput()[0], input[0]) << "Ctrl+Enter did not take the change";
    Press(platform::Key::Enter, {false, true, false});
    EXPECT_TRUE(PlaybackShows()) << "Shift+Enter did not solve again";
}

}  // namespace
