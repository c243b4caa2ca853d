// The app's colour letters on the 3D cube of every screen that shows it, switched by the
// setting, drawn over the cube and under the screens.
#include <gtest/gtest.h>

#include <variant>

#include "../e2e/e2e_fixture.h"
#include "platform/draw_list.h"
#include "platform/mesh.h"
#include "platform/widgets.h"
#include "ui/colour_letters.h"
#include "ui/colour_palette.h"
#include "ui/cube_letters.h"
#include "ui/sticker_highlight.h"
#include "ui_fixture.h"
#include "view/materials.h"

namespace {

class CubeLettersInApp : public e2e::EnglishAppTest {
  protected:
    platform::NullBackend* backend = nullptr;

    ui::AppHarness& Open(const std::string& camera = "") {
        ui::AppHarnessOptions options;
        options.camera = camera;
        options.demoScramble = "R U F";
        options.makeBackend = [this](const platform::WindowRequest&) {
            auto b = std::make_unique<platform::NullBackend>(true);
            backend = b.get();
            return b;
        };
        return Build(options);
    }
    ui::CubeLetters& Overlay() {
        return *harness->runtime()
                    .scene()
                    .root()
                    .find("CubeLetterCanvas")
                    ->get_component<ui::CubeLetters>();
    }
};

// Where in the draw list the last mesh pass is and where each letter is drawn.
struct Order {
    std::size_t lastMeshPass = 0;
    std::vector<std::size_t> letters;
};

// Paints the view as the user would on the manual screen: a solved cube, with two stickers of
// an edge swapped when `broken` (a cube no turns solve).
void PaintByHand(app::GameLauncher& launcher, bool broken) {
    cube::RubiksCube model(cube::solved_state(3), "URFDLB");
    std::vector<cube::Cubface> faces = uitest::FacesOf(model);
    if (broken) std::swap(faces[0].cubies[7].color, faces[5].cubies[1].color);
    for (const cube::Cubface& face : faces) {
        launcher.faces().cubeView()->DoColor(face);
        launcher.faces().TestRoad().solveData[face.faceName] = face;
    }
}

TEST_F(CubeLettersInApp, EveryScreenWithTheCubeLettersItsStickers) {
    struct Case {
        app::ScreenId screen;
        std::string camera;
        std::size_t atLeast;  // letters seen
    };
    const Case cases[] = {
        {app::ScreenId::Main, "demo", 9},  // the face being scanned
        {app::ScreenId::Manual, "", 27},
        {app::ScreenId::Solve, "demo", 27},
        {app::ScreenId::ErrorPro, "", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ScreenName(c.screen));
        ui::AppHarness& app = Open(c.camera);
        app.launcher().preferences().SetColourLetters(false);
        if (c.screen == app::ScreenId::Manual || c.screen == app::ScreenId::ErrorPro) {
            ASSERT_TRUE(app.Reach(app::ScreenId::Manual, 3000));
            PaintByHand(app.launcher(), c.screen == app::ScreenId::ErrorPro);
        }
        ASSERT_TRUE(app.Reach(c.screen, 3000));
        ASSERT_TRUE(
            app.StepUntil([&] { return app.launcher().faces().CubeViewNode() != nullptr; }, 2000));
        app.Step(3);
        EXPECT_TRUE(Overlay().shown().empty());

        app.launcher().preferences().SetColourLetters(true);
        app.Step();
        platform::Node* view = app.launcher().faces().CubeViewNode();
        ASSERT_TRUE(view);
        const auto& shown = Overlay().shown();
        EXPECT_GE(shown.size(), c.atLeast);
        const auto& materials = view::StickerMaterials::Default();
        int marked = 0;
        for (const auto& s : shown) {
            EXPECT_TRUE(view->is_ancestor_of(*s.sticker));
            const auto* r = s.sticker->get_component<platform::MeshRenderer>();
            const auto* mark = s.sticker->get_component<ui::StickerGlow>();
            std::string_view face = materials.LetterOf(r->material.get());
            if (face.empty() && mark && mark->own) {
                face = materials.LetterOf(mark->own.get());
                ++marked;
            }
            ASSERT_EQ(face.size(), 1u);
            EXPECT_EQ(s.letter, ui::ColourLetterText(face[0]));
        }
        // The error screen marks the stickers at fault; they keep their letters.
        if (c.screen == app::ScreenId::ErrorPro) {
            EXPECT_GE(marked, 1);
        }
        // The letters come after the cube in the draw list.
        std::size_t lastMesh = 0, firstLetter = 0, i = 0;
        for (const platform::DrawCommand& cmd : backend->last_draw_list().commands) {
            ++i;
            if (std::holds_alternative<platform::MeshPass>(cmd)) lastMesh = i;
            if (const auto* t = std::get_if<platform::TextCommand>(&cmd);
                t && !firstLetter && t->glyphs.size() == 1 &&
                t->glyphs[0].codepoint == static_cast<char32_t>(shown.front().letter[0]))
                firstLetter = i;
        }
        EXPECT_LT(lastMesh, firstLetter);

        app.launcher().preferences().SetColourLetters(false);
        app.Step();
        EXPECT_TRUE(Overlay().shown().empty());
        harness.reset();
    }
}

// The error screen's palette and its colour counts carry the letters too.
TEST_F(CubeLettersInApp, TheErrorScreensSwatchesCarryLetters) {
    ui::AppHarness& app = Open();
    app.launcher().preferences().SetColourLetters(true);
    ASSERT_TRUE(app.Reach(app::ScreenId::Manual, 3000));
    PaintByHand(app.launcher(), true);
    ASSERT_TRUE(app.Reach(app::ScreenId::ErrorPro, 3000));
    platform::Node* shown = app.launcher().screens().ScreenNode(app::ScreenId::ErrorPro);
    ASSERT_TRUE(shown);
    platform::Node& screen = *shown;
    auto letterOn = [](platform::Node* node) -> std::string {
        platform::Node* child = node ? node->find_child(ui::kColourLetterNode) : nullptr;
        const auto* text = child ? child->get_component<platform::Text>() : nullptr;
        return text && child->active_in_scene() ? text->text : "";
    };
    for (const auto& [toggle, face] : ui::kColourPalette)
        EXPECT_EQ(letterOn(screen.find(toggle)), ui::ColourLetterText(face[0])) << toggle;
    for (const char* face : {"U", "L", "F", "R", "B", "D"})
        EXPECT_EQ(letterOn(screen.find(std::string("Swatch") + face)),
                  ui::ColourLetterText(face[0]));
}

}  // namespace
