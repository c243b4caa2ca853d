// Every main screen in landscape windows (1280x720, 1920x1080) and a small portrait one
// (360x640) under Xvfb, one app run per size and language (English, German, Japanese): wide
// windows put the cube, the camera picture or the net on the stage and every control beside
// it on the right; no text leaves its box or the window or covers another or breaks a word, no two
// controls overlap, the small cube of the scan screen never covers the frame, and the cube shows;
// the loading note stays in the middle.
#include "../ui/ui_fixture.h"
#include "app/solve/solve_road.h"
#include "layout_shot_fixture.h"
#include "ui/check_grid.h"
#include "ui/landscape_layout.h"
#include "ui/panel_end_message.h"
#include "ui/panel_error_screen.h"
#include "ui/panel_loading.h"
#include "ui/panel_main.h"
#include "ui/panel_settings.h"
#include "ui/solve_request.h"
#include "view/sticker_tile.h"
#include "xvfb_display.h"

namespace {

using platform::Rect;

struct Case {
    glm::ivec2 size;
    const char* lang;
};

Rect Union(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::min(a.min, b.min), hi = glm::max(a.max(), b.max());
    return {lo, hi - lo};
}

bool Overlap(const Rect& a, const Rect& b, float slack = 2) {
    return std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x) > slack &&
           std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y) > slack;
}

bool Under(const platform::Node& node, const std::vector<std::string>& names) {
    for (const platform::Node* n = &node; n; n = n->parent())
        for (const std::string& name : names)
            if (n->name() == name) return true;
    return false;
}

class LandscapeShots : public shots::LayoutShotFixture, public ::testing::WithParamInterface<Case> {
  protected:
    Rect Canvas() { return platform::Canvas::rect_for(Screen()); }
    bool Wide() { return ui::IsLandscape(Canvas()); }
    platform::Node& Root(const std::string& panel) {
        platform::Node* root = harness->launcher().screens().ScreenNamed(panel);
        if (!root) throw std::runtime_error("no screen " + panel);
        return *root;
    }
    Rect BoxOf(const platform::Node& node) {
        const auto r = platform::canvas_rect(node, Screen());
        return r ? *r : Rect{};
    }

    // Where the cube view's stickers are drawn (canvas units); empty when no camera draws it.
    std::optional<Rect> CubeBox() {
        platform::Node* view = harness->launcher().faces().CubeViewNode();
        if (!view || !view->active_in_scene()) return std::nullopt;
        for (auto* camera :
             harness->runtime().scene().root().find_components<platform::SceneCamera>(true)) {
            if (!camera->draws_meshes || !camera->node().active_in_scene()) continue;
            std::optional<Rect> box;
            for (view::StickerTile* tile : view->find_components<view::StickerTile>()) {
                const glm::vec3 p =
                    camera->world_to_screen_point(tile->node().world_position(), Screen());
                const Rect at{platform::screen_to_canvas(glm::vec2(p), Screen()), {0, 0}};
                box = box ? Union(*box, at) : at;
            }
            return box;
        }
        return std::nullopt;
    }

    // The arrangement of a screen: `stage` names the nodes on the stage (the cube with
    // `cube`); every other shown text and control lies right of them in a wide window, and
    // the stage stays in the middle in a portrait one. `within`: only the controls under
    // that node count (a panel over the screen's own controls).
    void ExpectArrangement(const std::string& panel, const std::vector<std::string>& stage,
                           bool cube, const std::vector<shots::Drawn>& texts,
                           const std::string& where, const std::string& within = "") {
        platform::Node& root = Root(panel);
        const Rect canvas = Canvas();
        std::optional<Rect> stageBox;
        for (const std::string& name : stage)
            if (platform::Node* n = root.find(name); n && n->active_in_scene())
                stageBox = stageBox ? Union(*stageBox, BoxOf(*n)) : BoxOf(*n);
        if (cube) {
            const auto box = CubeBox();
            ASSERT_TRUE(box) << where << ": no cube";
            stageBox = stageBox ? Union(*stageBox, *box) : *box;
        }
        std::vector<std::pair<const platform::Node*, Rect>> controls;
        for (platform::Selectable* s : root.find_components<platform::Selectable>()) {
            if (Under(s->node(), stage) || (!within.empty() && !Under(s->node(), {within})))
                continue;
            const Rect box = BoxOf(s->node());
            if (box.size.x <= 0 || box.size.y <= 0) continue;
            EXPECT_GE(box.min.x, canvas.min.x - 1) << where << " " << s->node().path();
            EXPECT_LE(box.max().x, canvas.max().x + 1) << where << " " << s->node().path();
            EXPECT_GE(box.min.y, canvas.min.y - 1) << where << " " << s->node().path();
            EXPECT_LE(box.max().y, canvas.max().y + 1) << where << " " << s->node().path();
            controls.emplace_back(&s->node(), box);
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
                    << where << ": " << controls[i].first->path() << " covers "
                    << controls[j].first->path();
        if (!stageBox) return;
        EXPECT_GE(stageBox->min.x, canvas.min.x - 1) << where << " the stage is cut off";
        EXPECT_LE(stageBox->max().x, canvas.max().x + 1) << where << " the stage is cut off";
        if (!Wide()) {
            EXPECT_NEAR(stageBox->center().x, canvas.center().x, canvas.size.x * 0.1f)
                << where << " the portrait stage is off the middle";
            return;
        }
        // Beside, not a portrait strip in the middle: the stage takes the left of the window.
        EXPECT_LT(stageBox->center().x, ui::StageRect(canvas).max().x * 0.6f) << where;
        const float right = stageBox->max().x - 2;
        for (const auto& [node, box] : controls)
            EXPECT_GE(box.min.x, right) << where << ": " << node->path() << " is not beside";
        for (const shots::Drawn& d : texts) {
            if (Under(*d.node, stage)) continue;
            EXPECT_GE(d.text.min.x, right) << where << ": " << d.node->path();
        }
    }

    // A stop: the screenshot, its texts and its arrangement.
    // How a stop shows the cube: not at all, on the stage (in grey before any sticker is
    // painted by hand), or elsewhere (the scan screen's small one).
    enum class Cube { None, OnStage, GreyOnStage, Elsewhere };
    void Check(const std::string& name, const std::string& panel,
               const std::vector<std::string>& stage, Cube showsCube,
               const std::string& within = "") {
        const bool cube = showsCube == Cube::OnStage || showsCube == Cube::GreyOnStage;
        const std::string where = tag + " " + GetParam().lang + " " + name;
        const cv::Mat img = Shot(tag + "_" + GetParam().lang + "_landscape_" + name);
        ASSERT_FALSE(img.empty()) << where;
        EXPECT_EQ(img.cols, GetParam().size.x);
        std::vector<shots::Drawn> texts;
        CheckTexts(panel, where, &texts, within.empty() ? nullptr : Root(panel).find(within));
        ExpectArrangement(panel, stage, cube, texts, where, within);
        if (showsCube == Cube::OnStage || showsCube == Cube::Elsewhere)
            ExpectCubeVisible(img, where);
    }

    void Click(const std::string& panel, const std::string& button) {
        ASSERT_TRUE(platform::click_by_name(Root(panel), button)) << panel << " " << button;
    }

    std::string tag;
};

TEST_P(LandscapeShots, EveryMainScreenUsesTheWindowsShape) {
    if (!shots::XvfbRunning()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    const Case c = GetParam();
    tag = std::to_string(c.size.x) + "x" + std::to_string(c.size.y);
    checkWords = true;
    platform::set_language_override(c.lang);
    ui::AppHarnessOptions options;
    options.window = true;
    options.fixedClock = true;
    options.windowSize = c.size;
    options.camera = "demo";
    options.demoScramble = "R U F' L2 D";
    Build(options);
    app::GameLauncher& launcher = harness->launcher();

    ASSERT_TRUE(harness->Reach(app::ScreenId::Video, 3000));
    Check("welcome", app::ScreenName(app::ScreenId::Video), {"CubeMark"}, Cube::None);

    ASSERT_TRUE(harness->Reach(app::ScreenId::Settings, 3000));
    Check("settings", app::ScreenName(app::ScreenId::Settings), {}, Cube::None);
    Click(app::ScreenName(app::ScreenId::Settings), ui::SettingsButton::kAbout);
    harness->Step(3);
    Check("about", app::ScreenName(app::ScreenId::Settings), {}, Cube::None, "AboutPage");
    if (Wide()) {  // the licence beside the privacy statement
        platform::Node& root = Root(app::ScreenName(app::ScreenId::Settings));
        EXPECT_GE(BoxOf(*root.find("LicenceText")).min.x,
                  BoxOf(*root.find("PrivacyText")).max().x - 1);
    }
    Click(app::ScreenName(app::ScreenId::Settings), ui::SettingsButton::kAboutClose);

    ASSERT_TRUE(harness->Reach(app::ScreenId::Main, 3000));
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            platform::Node* v = launcher.faces().CubeViewNode();
            return v && v->active_in_scene() && !launcher.faces().Rotating();
        },
        900));
    harness->Step(5);
    Check("scan", app::ScreenName(app::ScreenId::Main), {"CameraFrame"}, Cube::Elsewhere);
    {  // the small cube beside the frame, never over it; in the column when wide
        const auto cube = CubeBox();
        ASSERT_TRUE(cube);
        const Rect frame = BoxOf(*Root(app::ScreenName(app::ScreenId::Main)).find("CameraFrame"));
        EXPECT_FALSE(Overlap(*cube, frame, 0)) << tag << " the small cube covers the frame";
        if (Wide()) {
            EXPECT_GE(cube->min.x, ui::ColumnRect(Canvas()).min.x) << tag;
        }
        EXPECT_GT(cube->size.y, Wide() ? 400 : 60) << tag << " the small cube";
    }
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            return platform::click_by_name(Root(app::ScreenName(app::ScreenId::Main)),
                                           ui::MainButton::kCheck);
        },
        300));
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            platform::Node* area = Root(app::ScreenName(app::ScreenId::Main)).find("CheckArea");
            return area && area->active_in_scene();
        },
        300));
    harness->Step(30);  // its slide is over
    Check("check", app::ScreenName(app::ScreenId::Main), {"CameraFrame"}, Cube::None, "CheckArea");
    Click(app::ScreenName(app::ScreenId::Main), ui::CheckButton::kCancel);
    harness->Step(30);

    ASSERT_TRUE(harness->Reach(app::ScreenId::Manual, 3000));
    harness->Step(10);
    Check("manual", app::ScreenName(app::ScreenId::Manual), {}, Cube::GreyOnStage);

    ASSERT_TRUE(harness->Reach(app::ScreenId::ErrorPro, 3000));
    harness->Step(10);
    Check("error", app::ScreenName(app::ScreenId::ErrorPro), {"Net", "CubeWindow", "AsEntered"},
          Cube::None);

    // The playback of a painted cube, and the message at its end.
    Root(app::ScreenName(app::ScreenId::ErrorPro)).get_component<ui::PanelErrorPro>()->Hide();
    Root(app::ScreenName(app::ScreenId::Manual)).set_active(false);
    harness->Step(20);
    const std::vector<std::string> moves = {"R", "U2", "F'", "Lw", "D", "B2", "Uw2", "R'"};
    cube::RubiksCube model(cube::solved_state(3), "URFDLB");
    uitest::TurnBack(model, moves);
    launcher.scan().ExitMain();
    launcher.faces().BuildCubeView(3);
    for (const auto& face : uitest::FacesOf(model)) launcher.faces().cubeView()->DoColor(face);
    launcher.faces().TestRoad().cubeSolution = moves;
    launcher.faces().TestRoad().fullSolution =
        app::SolveRoad::StatesAlong(3, model.get_facelet_string(false), moves);
    launcher.faces().TestRoad().hooks().show_playback(app::SolveOrigin::Scan);
    harness->Step(20);
    Check("playback", app::ScreenName(app::ScreenId::Solve), {}, Cube::OnStage);
    Root(app::ScreenName(app::ScreenId::Error)).get_component<ui::PanelError>()->Show(true);
    harness->Step(3);
    Check("solved", app::ScreenName(app::ScreenId::Error), {}, Cube::None);
    if (Wide()) {  // over the playback's column, off the cube
        EXPECT_GE(BoxOf(Root(app::ScreenName(app::ScreenId::Error))).min.x, CubeBox()->max().x)
            << tag;
    }
    // The wait for the 4x4x4 tables: a note over everything, in the middle of any window.
    Root(app::ScreenName(app::ScreenId::Error)).set_active(false);
    Root(app::ScreenName(app::ScreenId::Loading))
        .get_component<ui::PanelLoading>()
        ->SetWaitNote(ui::TableWaitNote(&launcher, "", 42));
    harness->Step(3);
    Check("loading", app::ScreenName(app::ScreenId::Loading), {}, Cube::None);
    EXPECT_NEAR(BoxOf(*Root(app::ScreenName(app::ScreenId::Loading)).find("WaitNote")).center().x,
                Canvas().center().x, 1);
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1920, 1080}, glm::ivec2{360, 640}})
        for (const char* lang : {"en", "de", "ja"}) cases.push_back({size, lang});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, LandscapeShots, ::testing::ValuesIn(Cases()),
                         [](const auto& param) {
                             return std::to_string(param.param.size.x) + "x" +
                                    std::to_string(param.param.size.y) + "_" + param.param.lang;
                         });

}  // namespace
