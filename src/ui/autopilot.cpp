/*
 * Plays the app by looking, once per frame, at which screen shows and pressing at most one named
 * button there. Loading, error, welcome, playback and scan are tested in that order, and the first
 * one showing decides the frame. Finish or Fail ends the road by filling the result, after which
 * update does nothing.
 */
#include "ui/autopilot.h"

#include "app/launcher/game_launcher.h"
#include "app/launcher/i_cube_view.h"
#include "ui/panel_main.h"
#include "ui/panel_solve.h"
#include "ui/panel_video.h"
#include "ui/view_check.h"

namespace ui {
namespace {

// A button that is missing, not interactable or hidden counts as not enabled.
bool Enabled(platform::Node& root, const char* button) {
    platform::Node* node = root.find(button);
    auto* b = node ? node->get_component<platform::Button>() : nullptr;
    return b && b->interactable && node->active_in_scene();
}

}  // namespace

// The first outcome stands: a later failure does not replace it.
void Autopilot::Fail(const std::string& why) {
    if (result.done()) return;
    result.failure = why;
}

platform::Node* Autopilot::ScreenNode(app::ScreenId id) const {
    return launcher_.screens().ScreenNode(id);
}

bool Autopilot::Shown(app::ScreenId id) const {
    platform::Node* node = ScreenNode(id);
    return node && node->active_in_scene();
}

bool Autopilot::Click(app::ScreenId id, const char* button) {
    platform::Node* root = ScreenNode(id);
    return root && Enabled(*root, button) && platform::click_by_name(*root, button);
}

// Without a cube view the size is 0 and viewSolved is false, yet the road still counts as
// finished.
void Autopilot::Finish() {
    app::GameLauncher& launcher = launcher_;
    app::ICubeView* solver = launcher.faces().cubeView();
    result.size = solver ? solver->order() : 0;
    result.solution = launcher.faces().Road().cubeSolution;
    platform::Node* view = launcher.faces().CubeViewNode();
    result.viewSolved = view && solver && CubeViewSolved(*view, solver->order());
    result.finished = true;
}

void Autopilot::update(const platform::FrameTime&) {
    if (result.done()) return;
    // Counted before any screen is looked at, so loading waits use up the limit too. With the
    // default of 18000, frame 18001 fails.
    if (++result.frames > maxFrames) return Fail("the road did not end within the frame limit");
    app::GameLauncher& launcher = launcher_;
    if (Shown(app::ScreenId::Loading)) return;  // a transition or a wait is under way
    if (Shown(app::ScreenId::ErrorPro))
        return Fail("the solve failed: " + launcher.faces().Road().last_message());
    if (Shown(app::ScreenId::Video)) {
        // Tried again each frame until a click lands, then not repeated while the screen is still
        // leaving.
        if (!startPressed_) startPressed_ = Click(app::ScreenId::Video, VideoButton::kStart);
        return;
    }
    if (Shown(app::ScreenId::Solve)) {
        auto* panel = ScreenNode(app::ScreenId::Solve)->get_component<PanelSolve>();
        if (!panel) return Fail("the playback screen is missing");
        if (panel->NoticeShown()) {
            if (!noticeSeen_) {
                noticeSeen_ = true;
                if (onNotice) onNotice();
            }
            // Asked again because onNotice may already have dismissed the notice.
            if (panel->NoticeShown()) Click(app::ScreenId::Solve, SolveButton::kNoticeOk);
            return;
        }
        // Rearms onNotice, so a notice that shows again later is reported again.
        noticeSeen_ = false;
        if (!panel->active) return;  // leaving the screen
        if (!playPressed_) {
            // With no moves there is nothing to play, so the road ends without a press.
            if (panel->MoveCount() == 0) return Finish();
            playPressed_ = Click(app::ScreenId::Solve, SolveButton::kPlay);
            return;
        }
        // The step index alone does not end the road, as the last move may still be turning.
        if (panel->stepIndex >= panel->MoveCount() && !panel->MoveUnderWay()) Finish();
        return;
    }
    if (Shown(app::ScreenId::Main)) {
        if (HoldCubeNote::Shown(*ScreenNode(app::ScreenId::Main))) {
            Click(app::ScreenId::Main, HoldNotePart::kOk);
            return;
        }
        if (launcher.faces().Rotating()) return;
        platform::Node* main = ScreenNode(app::ScreenId::Main);
        if (!Enabled(*main, MainButton::kNext)) return;
        // Asked only when next could be pressed. After a false the question comes again on the
        // next frame.
        if (beforeNext && !beforeNext(launcher.faces().Road().recognitionFace)) return;
        Click(app::ScreenId::Main, MainButton::kNext);
    }
}

}  // namespace ui
