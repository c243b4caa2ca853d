#pragma once
// The app in a window under Xvfb, with the checks of a screen's layout on its screenshots:
// every text drawn with the window's own font fits its box, stays on the screen and covers
// no other text, and the cube's stickers are where the camera draws the cube view.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "../e2e/e2e_fixture.h"
#include "platform/device.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/scene_camera.h"
#include "platform/text_layout.h"
#include "platform/widgets.h"
#include "view/sticker_tile.h"

namespace shots {
namespace fs = std::filesystem;

struct Drawn {
    const platform::Node* node;
    platform::Rect box;   // the text's rectangle
    platform::Rect text;  // where its lines are drawn
};

class LayoutShotFixture : public e2e::AppTest {
  protected:
    void TearDown() override {
        platform::set_language_override("");
        e2e::AppTest::TearDown();
    }
    glm::ivec2 Screen() { return harness->runtime().input().screen_size(); }

    // The app in a window of `size` on the demo camera, on a fixed clock.
    void BuildWindow(glm::ivec2 size, const std::string& demoScramble = {}) {
        ui::AppHarnessOptions options;
        options.window = true;
        options.fixedClock = true;
        options.windowSize = size;
        options.camera = "demo";
        options.demoScramble = demoScramble;
        Build(options);
    }

    // Also check that no word is wider than its box (it would break in its middle).
    bool checkWords = false;

    // A glyph's advance in canvas units with the backend's font.
    std::function<float(char32_t, float)> Advance() {
        platform::FontMetrics& metrics = harness->runtime().backend().font_metrics();
        const float scale = platform::Canvas::scale_for(Screen());
        return [&metrics, scale](char32_t cp, float size) {
            const int px = std::max(4, static_cast<int>(std::lround(size * scale)));
            const auto a = metrics.advance(cp, px);
            return a ? *a / scale : size * 0.5f;
        };
    }

    // The words of a text that are wider than `width` on one line, at the size the text is
    // drawn (smaller than its own when a word would not fit). Japanese, without spaces and
    // broken anywhere, has none.
    std::vector<std::string> WideWords(const platform::Text& t, float width) {
        std::vector<std::string> wide;
        const auto runs = platform::parse_rich_text(t.text);
        const platform::TextBlock asSet =
            platform::layout_text(runs, t.font_size, t.color, width, t.align, Advance());
        const platform::TextBlock fitted =
            platform::layout_text_fitted(runs, t.font_size, t.color, width, t.align, Advance());
        const float drawnSize = asSet.glyphs.empty() || fitted.glyphs.empty()
                                    ? t.font_size
                                    : t.font_size * fitted.glyphs[0].size / asSet.glyphs[0].size;
        std::string plain = platform::plain_text(t.text);
        for (char& ch : plain)
            if (ch == '\n') ch = ' ';
        size_t from = 0;
        while (from < plain.size()) {
            size_t to = plain.find(' ', from);
            if (to == std::string::npos) to = plain.size();
            const std::string word = plain.substr(from, to - from);
            from = to + 1;
            const bool latin = std::none_of(word.begin(), word.end(), [](char ch) {
                return static_cast<unsigned char>(ch) >= 0xE3;
            });
            if (word.empty() || !latin) continue;
            const platform::TextBlock one =
                platform::layout_text(platform::parse_rich_text(word), drawnSize, t.color, 1e6f,
                                      platform::TextAlign::Left, Advance());
            if (one.size.x > width + 1) wide.push_back(word);
        }
        return wide;
    }

    // The drawn extent of a text in its box, laid out with the backend's glyph advances.
    std::optional<Drawn> Measure(const platform::Text& t) {
        const auto box = platform::canvas_rect(t.node(), Screen());
        if (!box) return std::nullopt;
        const auto advance = Advance();
        const platform::TextBlock block = platform::layout_text_fitted(
            platform::parse_rich_text(t.text), t.font_size, t.color, box->size.x, t.align, advance);
        float widest = 0;
        for (const auto& g : block.glyphs) widest = std::max(widest, g.pen.x + g.size * 0.5f);
        const float w = std::min(block.size.x, box->size.x);
        const float x = t.align == platform::TextAlign::Left    ? box->min.x
                        : t.align == platform::TextAlign::Right ? box->max().x - w
                                                                : box->center().x - w / 2;
        return Drawn{&t.node(), *box, {{x, box->center().y - block.size.y / 2}, {w, block.size.y}}};
    }

    // Checks the texts of the screen `panel` (its shown, non-empty ones; with `within` only
    // those under that node, a panel over the others); `out` gets them.
    void CheckTexts(const std::string& panel, const std::string& where,
                    std::vector<Drawn>* out = nullptr, const platform::Node* within = nullptr) {
        platform::Node* root = harness->launcher().screens().ScreenNamed(panel);
        ASSERT_TRUE(root && root->active_in_scene()) << where;
        const platform::Rect canvas = platform::Canvas::rect_for(Screen());
        std::vector<Drawn> drawn;
        for (platform::Text* t : root->find_components<platform::Text>(false)) {
            if (platform::plain_text(t->text).empty() || t->color.a < 0.05f) continue;
            if (within && !within->is_ancestor_of(t->node())) continue;
            const auto d = Measure(*t);
            if (!d) continue;
            const std::string name = where + " " + t->node().path() + " \"" + t->text + "\"";
            // The help page scrolls: what is below the screen shows when scrolled to.
            const bool scrolls = panel == app::ScreenName(app::ScreenId::Help);
            // Inside its box (a line's height of slack for the descenders) and on the screen.
            EXPECT_LE(d->text.size.y, d->box.size.y + t->font_size * 0.35f) << name;
            if (checkWords)
                for (const std::string& word : WideWords(*t, d->box.size.x))
                    ADD_FAILURE() << name << ": \"" << word << "\" breaks in its middle";
            EXPECT_GE(d->text.min.x, -1.0f) << name << " at " << d->text.min.x;
            EXPECT_LE(d->text.max().x, canvas.max().x + 1) << name;
            if (!scrolls) {
                EXPECT_GE(d->text.min.y, -1.0f) << name;
                EXPECT_LE(d->text.max().y, canvas.max().y + 1) << name;
            }
            drawn.push_back(*d);
        }
        if (out) *out = drawn;
        ASSERT_FALSE(drawn.empty()) << where;
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const platform::Rect& a = drawn[i].text;
                const platform::Rect& b = drawn[j].text;
                const float ox = std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x);
                const float oy = std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y);
                EXPECT_FALSE(ox > 2 && oy > 2) << where << ": " << drawn[i].node->path()
                                               << " covers " << drawn[j].node->path();
            }
    }

    cv::Mat Shot(const std::string& name) {
        const fs::path file = dir / (name + ".png");
        EXPECT_EQ(harness->SaveScreenshot(file), "");
        if (const char* keep = std::getenv("CUBEWISE_KEEP_SCREENSHOTS"))
            fs::copy_file(file, fs::path(keep) / file.filename(),
                          fs::copy_options::overwrite_existing);
        return cv::imread(file.string());
    }

    // The square the cube view's stickers are drawn in on the screenshot (pixels, y down)
    // has coloured stickers: a large cube is measured whole, not only at its (maybe white)
    // centre.
    void ExpectCubeVisible(const cv::Mat& img, const std::string& where) {
        platform::Node* view = harness->launcher().faces().CubeViewNode();
        ASSERT_TRUE(view && view->active_in_scene()) << where;
        for (auto* camera :
             harness->runtime().scene().root().find_components<platform::SceneCamera>(true)) {
            if (!camera->draws_meshes || !camera->node().active_in_scene()) continue;
            const glm::vec3 p = camera->world_to_screen_point(view->world_position(), Screen());
            glm::vec2 lo(p), hi(p);
            for (view::StickerTile* tile : view->find_components<view::StickerTile>()) {
                const glm::vec2 at(
                    camera->world_to_screen_point(tile->node().world_position(), Screen()));
                lo = glm::min(lo, at);
                hi = glm::max(hi, at);
            }
            const int side = std::max(
                {20, img.rows / 10, static_cast<int>(std::max(hi.x - lo.x, hi.y - lo.y) / 2)});
            const cv::Rect around(static_cast<int>(p.x) - side,
                                  img.rows - static_cast<int>(p.y) - side, 2 * side, 2 * side);
            const cv::Rect clipped = around & cv::Rect(0, 0, img.cols, img.rows);
            ASSERT_GT(clipped.area(), around.area() / 2) << where << " the cube is off the window";
            cv::Mat hsv, strong;
            cv::cvtColor(img(clipped), hsv, cv::COLOR_BGR2HSV);
            cv::inRange(hsv, cv::Scalar(0, 110, 80), cv::Scalar(180, 255, 255), strong);
            EXPECT_GT(cv::countNonZero(strong), clipped.area() / 12) << where << " no stickers";
            return;
        }
        ADD_FAILURE() << where << ": no camera draws the cube";
    }

    // Shows the screen again so that it fills its texts in the language now chosen.
    void Refill(const std::string& panel) {
        platform::Node* root = harness->launcher().screens().ScreenNamed(panel);
        root->set_active(false);
        root->set_active(true);
        harness->Step(12);  // its opening slide or fade is over
    }
};

}  // namespace shots
