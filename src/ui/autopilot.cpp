#include "ui/autopilot.h"

#include "app/launcher/game_launcher.h"
#include "app/launcher/i_solver.h"
#include "ui/panel_main.h"
#include "ui/panel_solve.h"
#include "ui/panel_video.h"
#include "ui/view_check.h"

namespace ui {
namespace {

platform::Node* ScreenNode(const std::string& name) {
    const std::optional<app::ScreenId> id = app::ScreenFromName(name);
    return id ? app::GameLauncher::Instance().ScreenNode(*id) : nullptr;
}

bool Shown(const std::string& name) {
    platform::Node* node = ScreenNode(name);
    return node && node->active_in_scene();
}

bool Enabled(platform::Node& root, const std::string& button) {
    platform::Node* node = root.find(button);
    auto* b = node ? node->get_component<platform::Button>() : nullptr;
    return b && b->interactable && node->active_in_scene();
}

}  // namespace

void Autopilot::Fail(const std::string& why) {
    if (result.done()) return;
    result.failure = why;
}

bool Autopilot::Click(const std::string& panel, const std::string& button) {
    platform::Node* root = ScreenNode(panel);
    return root && Enabled(*root, button) && platform::click_by_name(*root, button);
}

void Autopilot::Finish() {
    app::GameLauncher& launcher = app::GameLauncher::Instance();
    app::ISolver* solver = launcher.solver();
    result.size = solver ? solver->mode() : 0;
    result.solution = launcher.solveRoad.cubeSolution;
    platform::Node* view = launcher.solverViewer.get();
    result.viewSolved = view && solver && CubeViewSolved(*view, solver->mode());
    result.finished = true;
}

void Autopilot::update(const platform::FrameTime&) {
    if (result.done()) return;
    if (++result.frames > maxFrames) return Fail("the road did not end within the frame limit");
    app::GameLauncher& launcher = app::GameLauncher::Instance();
    if (Shown("PanelLoading")) return;  // a transition or a wait is under way
    if (Shown("PanelErrorPro"))
        return Fail("the solve failed: " + launcher.solveRoad.last_message());
    if (Shown("PanelVideo")) {
        if (!startPressed_) startPressed_ = Click("PanelVideo", VideoButton::kStart);
        return;
    }
    if (Shown("PanelSolve")) {
        auto* panel = ScreenNode("PanelSolve")->get_component<PanelSolve>();
        if (!panel) return Fail("the playback screen is missing");
        if (panel->NoticeShown()) {
            if (!noticeSeen_) {
                noticeSeen_ = true;
                if (onNotice) onNotice();
            }
            if (panel->NoticeShown()) Click("PanelSolve", SolveButton::kNoticeOk);
            return;
        }
        noticeSeen_ = false;
        if (!panel->active) return;  // leaving the screen
        if (!playPressed_) {
            if (panel->MoveCount() == 0) return Finish();
            playPressed_ = Click("PanelSolve", SolveButton::kPlay);
            return;
        }
        if (panel->stepIndex >= panel->MoveCount() && !panel->MoveUnderWay()) Finish();
        return;
    }
    if (Shown("PanelMain")) {
        if (HoldCubeNote::Shown(*ScreenNode("PanelMain"))) {
            Click("PanelMain", HoldNotePart::kOk);
            return;
        }
        if (launcher.Rotating()) return;
        platform::Node* main = ScreenNode("PanelMain");
        if (!Enabled(*main, MainButton::kNext)) return;
        if (beforeNext && !beforeNext(launcher.solveRoad.recognitionFace)) return;
        Click("PanelMain", MainButton::kNext);
    }
}

}  // namespace ui
