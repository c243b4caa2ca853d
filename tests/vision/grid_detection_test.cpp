#include <gtest/gtest.h>

#include "drawn_face.h"
#include "vision/cube_not_found.h"
#include "vision/rubiks_opencv.h"

namespace vision {
namespace {

using testing::draw_grid;
using testing::draw_square;
using testing::DrawnGrid;
using testing::sticker_centre;

// Runs analyze and returns the failure message, or "" on success.
std::string analyze_message(RubiksOpenCV& analyser, const cv::Mat& frame, float canny = 12) {
    try {
        analyser.analyze(frame, canny);
        return "";
    } catch (const CubeNotFound& e) {
        return e.what();
    }
}

void expect_reading_order(const RubiksOpenCV& a, const DrawnGrid& g) {
    const auto sorted = RubiksOpenCV::sort_by_row_col(a.candidates, a.mode);
    ASSERT_EQ(sorted.size(), static_cast<size_t>(g.order * g.order));
    for (int k = 0; k < g.order * g.order; ++k) {
        const cv::Point2f want = sticker_centre(g, k);
        EXPECT_NEAR(sorted[k].cx, want.x, g.sticker / 4.0) << "sticker " << k;
        EXPECT_NEAR(sorted[k].cy, want.y, g.sticker / 4.0) << "sticker " << k;
    }
}

TEST(GridDetection, FindsEveryOrderOnDrawnFaces) {
    const DrawnGrid grids[] = {
        {2, "RBFU", {170, 90}, 130, 150},
        {3, "URFDLBURF", {120, 70}, 90, 110},
        {4, "URFDLBURFDLBURFD", {120, 50}, 80, 96, {640, 480}},
        {3, "UUUUUUUUU", {400, 150}, 120, 140, {1280, 720}},
    };
    for (const auto& g : grids) {
        RubiksOpenCV a;
        EXPECT_EQ(analyze_message(a, draw_grid(g)), "") << g.letters;
        EXPECT_EQ(a.mode, g.order);
        EXPECT_TRUE(a.missing.empty());
        EXPECT_GT(a.black_border_width, 0);
        expect_reading_order(a, g);
    }
}

TEST(GridDetection, HiddenStickerBecomesOneSyntheticSquare) {
    for (int hidden : {0, 4, 7}) {
        DrawnGrid g{3, "URFDLBURF"};
        g.letters[static_cast<size_t>(hidden)] = '.';
        RubiksOpenCV a;
        ASSERT_EQ(analyze_message(a, draw_grid(g)), "") << hidden;
        ASSERT_EQ(a.missing.size(), 1u);
        EXPECT_EQ(a.candidates.size(), 9u);
        const CustomContour& m = a.missing.front();
        EXPECT_FLOAT_EQ(m.area, 100);
        const cv::Point2f want = sticker_centre(g, hidden);
        // The estimate comes from the neighbours' outline centres, a few pixels off the sticker.
        EXPECT_NEAR(m.cx, want.x, 12) << hidden;
        EXPECT_NEAR(m.cy, want.y, 12) << hidden;
        expect_reading_order(a, g);
    }
}

TEST(GridDetection, StraySquareLevelWithTopRowIsDropped) {
    const DrawnGrid g{3, "URFDLBURF", {60, 70}, 90, 110};
    cv::Mat frame = draw_grid(g);
    draw_square(frame, {540, 70, 90, 90}, 'B');  // level with the top row, far to the right
    RubiksOpenCV a;
    ASSERT_EQ(analyze_message(a, frame), "");
    EXPECT_EQ(a.candidates.size(), 9u);
    EXPECT_TRUE(a.missing.empty());
    expect_reading_order(a, g);
}

TEST(GridDetection, SmallerOfNestedOutlinesSurvives) {
    DrawnGrid g{3, "URFDLBURF", {120, 70}, 90, 110};
    cv::Mat frame = draw_grid(g);
    // A white frame around the centre sticker gives a second, larger outline at its centre.
    const cv::Rect centre = testing::sticker_rect(g, 4);
    cv::rectangle(frame, centre - cv::Point(6, 6) + cv::Size(12, 12), testing::sample_of('U'), 3);
    RubiksOpenCV a;
    ASSERT_EQ(analyze_message(a, frame), "");
    EXPECT_EQ(a.candidates.size(), 9u);
    // The corner stickers also sit inside a larger outline of the gap around them.
    float smallest = a.candidates.front().area;
    for (const auto& c : a.candidates) smallest = std::min(smallest, c.area);
    for (const auto& c : a.candidates) EXPECT_LT(c.area, 1.1f * smallest) << c.cx << "," << c.cy;
    expect_reading_order(a, g);
}

TEST(GridDetection, FailuresCarryTheirMessages) {
    const struct {
        const char* name;
        cv::Mat frame;
        const char* message;
    } cases[] = {
        {"no outline", cv::Mat(480, 640, CV_8UC4, cv::Scalar(90, 90, 90, 255)),
         "no squares in image"},
        {"lone square",
         [] {
             cv::Mat m(480, 640, CV_8UC4, cv::Scalar(8, 8, 8, 255));
             draw_square(m, {200, 200, 90, 90}, 'R');
             return m;
         }(),
         "not find the cube boundry"},
        // Three squares in one row: the vote says 3, every centre shares one cy, so the grid
        // step is infinite and every square lands in cell 0_0.
        {"one row",
         [] {
             cv::Mat m(480, 640, CV_8UC4, cv::Scalar(8, 8, 8, 255));
             for (int x : {100, 210, 320}) draw_square(m, {x, 200, 90, 90}, 'R');
             return m;
         }(),
         "duplicated contour 0_0"},
        {"three channels", cv::Mat(480, 640, CV_8UC3, cv::Scalar(90, 90, 90)),
         "image is not 8-bit RGBA"},
        {"empty", cv::Mat(), "empty image"},
    };
    for (const auto& c : cases) {
        RubiksOpenCV a;
        EXPECT_EQ(analyze_message(a, c.frame), c.message) << c.name;
    }
}

// Light stickers (250) on a light plastic band (210) in a dark frame: brightening by 50
// saturates both to 255 and wipes out the sticker edges, so only an unbrightened frame shows
// the face. The band is too wide to pass as a square itself.
cv::Mat light_face_on(int background_level) {
    cv::Mat frame(720, 1280, CV_8UC4,
                  cv::Scalar(background_level, background_level, background_level, 255));
    cv::rectangle(frame, cv::Rect(340, 100, 600, 330), cv::Scalar(210, 210, 210, 255), cv::FILLED);
    for (int k = 0; k < 9; ++k)
        cv::rectangle(frame, cv::Rect(500 + (k % 3) * 100, 125 + (k / 3) * 100, 80, 80),
                      cv::Scalar(250, 250, 250, 255), cv::FILLED);
    return frame;
}

double grey_mean(const cv::Mat& rgba) {
    cv::Mat gray;
    cv::cvtColor(rgba, gray, cv::COLOR_RGBA2GRAY);
    return cv::mean(gray)[0];
}

TEST(GridDetection, FramesDarkerThan65AreBrightened) {
    int level = 0;
    while (grey_mean(light_face_on(level + 1)) < 65) ++level;
    const cv::Mat dark = light_face_on(level), bright = light_face_on(level + 1);
    ASSERT_LT(grey_mean(dark), 65);
    ASSERT_GE(grey_mean(bright), 65);
    RubiksOpenCV a;
    EXPECT_NE(analyze_message(a, dark), "");
    EXPECT_EQ(analyze_message(a, bright), "");
    EXPECT_EQ(a.mode, 3);
}

TEST(GridDetection, RepeatedAnalysesOnOneFrameStartFresh) {
    const DrawnGrid g{3, "URFDLBURF"};
    const cv::Mat frame = draw_grid(g);
    RubiksOpenCV a;
    ASSERT_EQ(analyze_message(a, frame, 12), "");
    const auto first = a.candidates.size();
    ASSERT_EQ(analyze_message(a, cv::Mat(480, 640, CV_8UC4, cv::Scalar::all(0))),
              "no squares in image");
    EXPECT_TRUE(a.candidates.empty());
    EXPECT_EQ(a.mode, -1);
    ASSERT_EQ(analyze_message(a, frame, 30), "");
    EXPECT_EQ(a.candidates.size(), first);
    EXPECT_FLOAT_EQ(a.canny, 30);
}

TEST(GridDetection, SortByRowColReadsRowsLeftToRight) {
    std::vector<CustomContour> quad;
    // bottom-right, top-left, bottom-left, top-right, with slightly uneven rows
    for (auto [x, y] : {std::pair{300, 305}, {100, 100}, {100, 300}, {300, 95}}) {
        quad.emplace_back(
            0, std::vector<cv::Point>{
                   {x - 20, y - 20}, {x + 20, y - 20}, {x + 20, y + 20}, {x - 20, y + 20}});
    }
    const auto sorted = RubiksOpenCV::sort_by_row_col(quad, 2);
    const cv::Point2f want[] = {{100, 100}, {300, 95}, {100, 300}, {300, 305}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(sorted[k].cx, want[k].x);
        EXPECT_FLOAT_EQ(sorted[k].cy, want[k].y);
    }
}

}  // namespace
}  // namespace vision
