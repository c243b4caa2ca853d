// The manual screen in a window (540x960 and 1280x720) in English, German, Japanese and
// Chinese, checked region by region on its screenshots: the face asked for and the keys' line
// are drawn and every text fits, undo is drawn, and the focus mark on a white
// sticker visibly pulses.
#include <algorithm>

#include "layout_shot_fixture.h"
#include "ui/panel_manual.h"
#include "ui/ui_kit.h"
#include "view/cube_view.h"
#include "xvfb_display.h"

namespace {

using platform::Rect;

struct Case {
    glm::ivec2 size;
    const char* lang;
};

class ManualShots : public shots::LayoutShotFixture, public ::testing::WithParamInterface<Case> {
  protected:
    platform::Node& Manual() {
        return *harness->launcher().screens().ScreenNode(app::ScreenId::Manual);
    }
    void Press(platform::Key key) {
        harness->runtime().input().key_down(key);
        harness->Step();
    }
    // A canvas rectangle as a pixel rectangle of the screenshot (y down).
    cv::Rect Pixels(const Rect& r) {
        const glm::vec2 lo = platform::canvas_to_screen(r.min, Screen());
        const glm::vec2 hi = platform::canvas_to_screen(r.max(), Screen());
        const cv::Rect px(static_cast<int>(lo.x), Screen().y - static_cast<int>(hi.y),
                          static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y));
        return px & cv::Rect(0, 0, Screen().x, Screen().y);
    }
    Rect CanvasBox(const char* part) {
        const auto r = platform::canvas_rect(*Manual().find(part), Screen());
        return r ? *r : Rect{};
    }
    // The screen point (pixels, y down) of the focused sticker's middle.
    cv::Point Focused() {
        auto* view = harness->launcher().faces().CubeViewNode()->get_component<view::CubeView>();
        const int face = harness->launcher().faces().Road().recognitionFace;
        const int focus = Manual().get_component<ui::PanelManual>()->Focus();
        const platform::Node* sticker =
            view->cubletDict[static_cast<cube::EFaceName>(face)][static_cast<size_t>(focus)].get();
        for (auto* camera :
             harness->runtime().scene().root().find_components<platform::SceneCamera>(true)) {
            if (!camera->draws_meshes || !camera->node().active_in_scene()) continue;
            const glm::vec3 p = camera->world_to_screen_point(sticker->world_position(), Screen());
            return {static_cast<int>(p.x), Screen().y - static_cast<int>(p.y)};
        }
        return {-1, -1};
    }
};

// Pixels of a region lighter than `level` (0..255 grey).
int LightPixels(const cv::Mat& img, const cv::Rect& region, int level) {
    cv::Mat grey, light;
    cv::cvtColor(img(region), grey, cv::COLOR_BGR2GRAY);
    cv::threshold(grey, light, level, 255, cv::THRESH_BINARY);
    return cv::countNonZero(light);
}

TEST_P(ManualShots, TheFaceTheKeysAndTheFocusShow) {
    if (!shots::XvfbRunning()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    const Case c = GetParam();
    const std::string where =
        std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " " + c.lang;
    checkWords = true;
    platform::set_language_override(c.lang);
    BuildWindow(c.size);
    ASSERT_TRUE(harness->Reach(app::ScreenId::Manual, 3000)) << where;
    harness->Step(10);
    // Focus the first sticker and colour it white: the mark must show on white.
    Press(platform::Key::Tab);
    Press(platform::Key::Digit1);
    Press(platform::Key::Enter);
    harness->Step(2);

    // The pulse over a period: the focused sticker's middle in four phases.
    std::vector<cv::Mat> shots;
    for (int i = 0; i < 4; ++i) {
        shots.push_back(Shot(where + "_manual_" + std::to_string(i)));
        ASSERT_FALSE(shots.back().empty()) << where;
        harness->Step(12);
    }
    const cv::Mat& img = shots.front();
    CheckTexts(app::ScreenName(app::ScreenId::Manual), where);

    // The face's title in the accent colour, the keys' line in light grey: drawn, not empty.
    const std::string title = ui::TextOf(Manual().find(ui::ManualPart::kFaceTitle))->text;
    EXPECT_FALSE(title.empty()) << where;
    {
        cv::Mat hsv, accent;
        cv::cvtColor(img(Pixels(CanvasBox(ui::ManualPart::kFaceTitle))), hsv, cv::COLOR_BGR2HSV);
        cv::inRange(hsv, cv::Scalar(45, 120, 120), cv::Scalar(85, 255, 255), accent);
        EXPECT_GT(cv::countNonZero(accent), 40) << where << " the face's title is not drawn";
    }
    EXPECT_GT(LightPixels(img, Pixels(CanvasBox(ui::ManualPart::kKeyHint)), 110), 40)
        << where << " the keys' line is not drawn";

    // Undo, usable after the colouring, drawn light where it is placed (the headless test
    // keeps it and redo off the cube).
    const cv::Rect undo = Pixels(CanvasBox(ui::ManualButton::kUndo));
    EXPECT_GT(LightPixels(img, undo, 180), undo.area() / 2) << where << " undo";

    // The focus mark on white: the sticker's middle changes clearly over the pulse.
    const cv::Point at = Focused();
    const int r = std::max(2, c.size.y / 200);
    const cv::Rect spot =
        cv::Rect(at.x - r, at.y - r, 2 * r, 2 * r) & cv::Rect(0, 0, img.cols, img.rows);
    ASSERT_GT(spot.area(), 0) << where;
    double lo = 255, hi = 0;
    for (const cv::Mat& shot : shots) {
        cv::Mat grey;
        cv::cvtColor(shot(spot), grey, cv::COLOR_BGR2GRAY);
        const double level = cv::mean(grey)[0];
        lo = std::min(lo, level);
        hi = std::max(hi, level);
    }
    EXPECT_GT(hi - lo, 40) << where << " the focus on a white sticker does not show (" << lo
                           << " .. " << hi << ")";
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (glm::ivec2 size : {glm::ivec2{540, 960}, glm::ivec2{1280, 720}})
        for (const char* lang : {"en", "de", "ja", "zh_CN"}) cases.push_back({size, lang});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, ManualShots, ::testing::ValuesIn(Cases()), [](const auto& param) {
    return std::to_string(param.param.size.x) + "x" + std::to_string(param.param.size.y) + "_" +
           param.param.lang;
});

}  // namespace
