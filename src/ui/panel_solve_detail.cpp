/*
 * Shows the whole solution as a full-screen scrolling list whose cells are pooled and reused.
 * BuildPanelSolveDetail makes the node tree and binds the close button; Show then connects the
 * list to this panel's callbacks and lays it out from the session's states. The list gets a cell
 * from GetObject, has it filled by ProvideData and gives it back through ReturnObject. A click on
 * a cell sends the solve screen to that step and fades this panel out.
 */
#include "ui/panel_solve_detail.h"

#include "app/launcher/i_cube_view.h"
#include "platform/layout.h"
#include "ui/panel_solve.h"
#include "ui/step_cell.h"
#include "ui/ui_kit.h"

namespace ui {

using platform::Node;

std::unique_ptr<Node> BuildPanelSolveDetail(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::SolveDetail));
    root->add_component<platform::RectTransform>().set_stretch();
    Picture(*root, {0.05f, 0.06f, 0.07f, 1});
    auto& panel = root->add_component<PanelSolveDetail>(host.screens, host.session,
                                                        host.preferences, host.texts, host.runtime);
    MakeButton(*root, SolveDetailButton::kClose, anchor::kTopRight, {150, 150}, {-95, -90}, "X",
               look::kClear, look::kWhite, 60);
    Node& list = Box(*root, "StepList", anchor::kTop, {800, 1650}, {0, -1020});
    Picture(list, look::kClear);  // takes the pointer: the list scrolls by drag and wheel
    auto& scroll = list.add_component<platform::ScrollList>(host.runtime.input());
    scroll.cell_height = 210;
    scroll.spacing = 6;
    AddFadeClips(*root, 1);
    // Runs after the close button is made, since it binds the buttons found at that moment. The
    // step cells come later and carry their own click handler.
    panel.BindClicks(*root);
    return root;
}

void PanelSolveDetail::Show() {
    node().set_active(true);
    node().set_as_last_sibling();
    auto* list = Part(node(), "StepList").get_component<platform::ScrollList>();
    list->get_cell = [this](int i) { return GetObject(i); };
    list->return_cell = [this](Node& cell) { ReturnObject(cell); };
    list->provide_data = [this](Node& cell, int i) { ProvideData(cell, i); };
    // Emptied before loopListData changes, so no cell is left showing a step of the old data. The
    // pool is then dropped because its cells were built for the cube order of their time and
    // GetObject reuses them without checking it.
    list->refill_from_top(0);
    pool_.clear();
    app::ICubeView* solver = session().cubeView();
    loopListData = FacesAlong(session().States(), solver ? solver->order() : 3);
    list->refill_from_top(static_cast<int>(loopListData.size()));
    PlayClip(node(), "AnimFadeIn");
}

void PanelSolveDetail::Hide() {
    // The node stays active while it fades; the clip's last key turns it off.
    PlayClip(node(), "AnimFadeOut");
}

void PanelSolveDetail::OnClick(const std::string& btn) {
    if (btn == SolveDetailButton::kClose) Hide();
}

// The index is not needed here: a pooled cell may have shown another step, and ProvideData writes
// the right one.
Node* PanelSolveDetail::GetObject(int) {
    Node& list = Part(node(), "StepList");
    if (!pool_.empty()) {
        std::unique_ptr<Node> cell = std::move(pool_.back());
        pool_.pop_back();
        cell->set_active(true);
        return &list.add_child(std::move(cell));
    }
    app::ICubeView* solver = session().cubeView();
    Node& cell = list.add_child(BuildSolveItem(solver ? solver->order() : 3, Resources()));
    // A click on a step shows that step on the playback.
    if (platform::Image* bg = PictureOf(&cell)) bg->raycast_target = true;
    // The handler holds a reference and reads the index at click time, because the same cell shows
    // different steps as it is reused.
    const platform::NodeRef ref = cell.ref();
    cell.add_component<platform::Button>().on_click = [this, ref] {
        Node* c = ref.get();
        auto* item = c ? c->get_component<StepCell>() : nullptr;
        PanelSolve* solve = FindScreen<PanelSolve>(app::ScreenId::Solve);
        if (!item || !solve) return;
        solve->JumpTo(item->index);
        Hide();
    };
    return &cell;
}

void PanelSolveDetail::ReturnObject(Node& cell) {
    cell.set_active(false);
    // Detaching hands ownership from the list to the pool; GetObject hands it back with add_child.
    if (std::unique_ptr<Node> owned = cell.detach()) pool_.push_back(std::move(owned));
}

void PanelSolveDetail::ProvideData(Node& cell, int index) {
    ProvideStepCell(cell, index, session().Moves(), loopListData, true,
                    preferences().ColourLetters());
    PanelSolve* solve = FindScreen<PanelSolve>(app::ScreenId::Solve);
    if (auto* item = cell.get_component<StepCell>(); item && solve) item->SetStep(solve->stepIndex);
}

}  // namespace ui
