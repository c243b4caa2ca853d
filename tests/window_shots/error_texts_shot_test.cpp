// The error screen in windows of 540x960 and 1280x720 under Xvfb, in English, German,
// Japanese and Simplified Chinese: every text fits its box with its words whole, and no
// button's label reaches into the margin along the button's left and right edges.
#include <opencv2/imgproc.hpp>

#include "layout_shot_fixture.h"
#include "ui/panel_error_screen.h"
#include "ui/ui_kit.h"
#include "xvfb_display.h"

namespace {

class ErrorTextShots : public shots::LayoutShotFixture,
                       public ::testing::WithParamInterface<glm::ivec2> {
  protected:
    // The node's rectangle in image pixels (rows from the top), clipped to the image.
    cv::Rect Region(const cv::Mat& img, const platform::Node& node) {
        const auto r = platform::canvas_rect(node, Screen());
        if (!r) return {};
        const glm::vec2 lo = platform::canvas_to_screen(r->min, Screen());
        const glm::vec2 hi = platform::canvas_to_screen(r->max(), Screen());
        const cv::Rect px(static_cast<int>(lo.x), img.rows - static_cast<int>(hi.y),
                          static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y));
        return px & cv::Rect(0, 0, img.cols, img.rows);
    }
    // Pixels of a strip that differ from its median colour: a glyph drawn into it.
    static int InkIn(const cv::Mat& strip) {
        cv::Mat grey;
        cv::cvtColor(strip, grey, cv::COLOR_BGR2GRAY);
        std::vector<uchar> values(grey.begin<uchar>(), grey.end<uchar>());
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        const int median = values[values.size() / 2];
        int ink = 0;
        for (uchar v : values) ink += std::abs(static_cast<int>(v) - median) > 60;
        return ink;
    }
};

TEST_P(ErrorTextShots, LabelsKeepOffTheButtonEdgesInEveryLanguage) {
    if (!shots::XvfbRunning()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    const glm::ivec2 size = GetParam();
    BuildWindow(size);
    ASSERT_TRUE(harness->Reach(app::ScreenId::ErrorPro, 3000));
    checkWords = true;
    const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    platform::Node& root = *harness->launcher().screens().ScreenNode(app::ScreenId::ErrorPro);
    auto& panel = *root.get_component<ui::PanelErrorPro>();
    const float scale = platform::Canvas::scale_for(Screen());
    for (const char* lang : {"en", "de", "ja", "zh_CN"}) {
        const std::string where = tag + " " + lang;
        platform::set_language_override(lang);
        panel.Show(true, {});  // filled again in the language
        harness->Step(12);
        const cv::Mat img = Shot(tag + "_" + lang + "_error_texts");
        ASSERT_FALSE(img.empty());
        CheckTexts(app::ScreenName(app::ScreenId::ErrorPro), where);
        for (const char* name : {ui::ErrorProButton::kSolveAgain, ui::ErrorProButton::kRecolor,
                                 ui::ErrorProButton::kCamera, ui::ErrorProButton::kStartOver}) {
            const platform::Node& button = *root.find(name);
            ASSERT_TRUE(button.active_in_scene()) << where << " " << name;
            const cv::Rect r = Region(img, button);
            const int margin = static_cast<int>(ui::kLabelInset * scale) - 2;
            ASSERT_GT(margin, 2);
            const int rows = r.height - 6;
            const cv::Rect left(r.x + 2, r.y + 3, margin - 2, rows);
            const cv::Rect right(r.x + r.width - margin, r.y + 3, margin - 2, rows);
            EXPECT_EQ(InkIn(img(left)), 0) << where << " " << name << ": text at the left edge";
            EXPECT_EQ(InkIn(img(right)), 0) << where << " " << name << ": text at the right edge";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ErrorTextShots,
                         ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1280, 720}),
                         [](const auto& size_info) {
                             return std::to_string(size_info.param.x) + "x" +
                                    std::to_string(size_info.param.y);
                         });

}  // namespace
