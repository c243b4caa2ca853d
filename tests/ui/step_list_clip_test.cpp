// The playback's step list in a 540x960 window, in four languages: at rest and in every frame
// of its scroll to the next step, what its cells draw stays inside the list, clear of the
// bottom bar's buttons and of the cube above, and the current step's cell shows whole once
// the scroll ends.
#include <optional>
#include <variant>
#include <vector>

#include "platform/device.h"
#include "platform/rect_transform.h"
#include "playback_fixture.h"

namespace {

using platform::Rect;

std::optional<Rect> Overlap(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    if (hi.x - lo.x <= 0.5f || hi.y - lo.y <= 0.5f) return std::nullopt;
    return Rect{lo, hi - lo};
}

Rect BoundsOf(const platform::QuadCommand& q) {
    glm::vec2 lo = q.corners[0], hi = q.corners[0];
    for (const glm::vec2& c : q.corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    return {lo, hi - lo};
}

class StepListClip : public Playback, public ::testing::WithParamInterface<const char*> {
  protected:
    void TearDown() override {
        platform::set_language_override("");
        Playback::TearDown();
    }
    void OpenIn540x960() {
        platform::set_language_override(GetParam());
        Open({"R", "U", "F'", "L2", "D"}, 5, Recording(backend), {540, 960});
        harness->Step(30);
    }
    Rect RectOf(const std::string& name) {
        platform::Node* n =
            harness->launcher().screens().ScreenNode(app::ScreenId::Solve)->find(name);
        EXPECT_NE(n, nullptr) << name;
        return n ? *platform::canvas_rect(*n, {540, 960}) : Rect{};
    }
    // The drawn part of every cell of the list in the last frame: its backdrop's quad within
    // the clip it was drawn under.
    std::vector<Rect> DrawnCells() {
        platform::Node* list =
            harness->launcher().screens().ScreenNode(app::ScreenId::Solve)->find("StepList");
        std::vector<Rect> cells;
        for (std::size_t i = 0; i < list->child_count(); ++i)
            if (list->child(i).active_in_scene())
                cells.push_back(*platform::canvas_rect(list->child(i), {540, 960}));
        std::vector<Rect> drawn;
        std::optional<Rect> clip;
        for (const platform::DrawCommand& c : backend->last_draw_list().commands) {
            if (const auto* cl = std::get_if<platform::ClipCommand>(&c)) clip = cl->rect;
            const auto* q = std::get_if<platform::QuadCommand>(&c);
            if (!q) continue;
            const Rect bounds = BoundsOf(*q);
            for (const Rect& cell : cells)
                if (glm::all(glm::lessThan(glm::abs(cell.min - bounds.min), glm::vec2(0.5f))) &&
                    glm::all(glm::lessThan(glm::abs(cell.size - bounds.size), glm::vec2(0.5f))))
                    if (auto part = clip ? Overlap(bounds, *clip) : std::optional<Rect>(bounds))
                        drawn.push_back(*part);
        }
        return drawn;
    }
    void ExpectCellsInTheList(const std::string& when) {
        const Rect list = RectOf("StepList");
        const std::vector<Rect> drawn = DrawnCells();
        EXPECT_FALSE(drawn.empty()) << when;
        for (const Rect& cell : drawn) {
            EXPECT_FALSE(Overlap(cell, RectOf("BottomBar"))) << when << ": a cell over the bar";
            for (const char* button :
                 {ui::SolveButton::kPrevious, ui::SolveButton::kPlay, ui::SolveButton::kNext})
                EXPECT_FALSE(Overlap(cell, RectOf(button))) << when << ": under " << button;
            const std::optional<Rect> inside = Overlap(cell, list);
            EXPECT_TRUE(inside && glm::all(glm::lessThan(glm::abs(inside->size - cell.size),
                                                         glm::vec2(0.5f))))
                << when << ": a cell outside the list";
        }
    }
    // A cell drawn whole where the list is: the current step's, at rest.
    bool CurrentCellWhole() {
        const Rect list = RectOf("StepList");
        for (const Rect& cell : DrawnCells())
            if (glm::all(glm::lessThan(glm::abs(cell.min - list.min), glm::vec2(0.5f))) &&
                glm::all(glm::lessThan(glm::abs(cell.size - list.size), glm::vec2(0.5f))))
                return true;
        return false;
    }
    platform::NullBackend* backend = nullptr;
};

TEST_P(StepListClip, CellsStayInTheListAtRestAndWhileItScrolls) {
    OpenIn540x960();
    ExpectCellsInTheList("at rest");
    EXPECT_TRUE(CurrentCellWhole());
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(Click(ui::SolveButton::kNext));
        for (int frame = 0; frame < 200 && (frame < 2 || panel->MoveUnderWay()); ++frame) {
            harness->Step();
            ExpectCellsInTheList("step " + std::to_string(step + 1) + ", frame " +
                                 std::to_string(frame));
        }
        harness->Step(20);
        ExpectCellsInTheList("after step " + std::to_string(step + 1));
        EXPECT_TRUE(CurrentCellWhole()) << "after step " << step + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StepListClip, ::testing::Values("en", "de", "ja", "zh_CN"));

}  // namespace
