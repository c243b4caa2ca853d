/*
 * Plays a found solution on the cube view step by step, with a list of steps, speed controls,
 * copying and saving. on_enable takes the moves and states from the session and resets the
 * playback. Buttons, keys, the wheel and taps on cells end in PlayNext, the Previous branch or
 * JumpTo, which queue moves on the cube's RotateLayers and set pending_. The turning engine calls
 * OnCubeRotateEnd, which updates buttons and cells and then queues the next move, stops or ends
 * the solution. stepIndex, the number of moves done, is shared by them all and moves on when a
 * move is queued, not when it has turned.
 */
#include "ui/panel_solve.h"

#include <algorithm>
#include <ctime>

#include "app/core/composite_format.h"
#include "app/launcher/i_cube_view.h"
#include "app/launcher/usage.h"
#include "app/solve/solution_file.h"
#include "app/text_ids.h"
#include "app/util/solve_speed.h"
#include "base/log.h"
#include "cube/notation.h"
#include "platform/layout.h"
#include "platform/rect_transform.h"
#include "platform/scene_camera.h"
#include "ui/panel_end_message.h"
#include "ui/panel_help.h"
#include "ui/panel_main.h"
#include "ui/panel_solve_detail.h"
#include "ui/resolve_notice.h"
#include "ui/step_cell.h"
#include "ui/ui_kit.h"
#include "view/cube_view.h"
#include "view/rotate_layers.h"

namespace ui {
namespace {

using platform::Node;

// The position in this list is the speed type: SpeedOf, the labels in BuildBottomBar and the
// stored "SpeedType" use the same order, so an entry cannot be moved in one of them alone.
constexpr const char* kSpeedToggles[] = {"Toggle_050", "Toggle_075", "Toggle_100",
                                         "Toggle_125", "Toggle_150", "Toggle_200"};
constexpr float kCellHeight = 210;
constexpr float kListBottom = 340;               // the list's lower edge, over the bottom bar
constexpr float kLandscapeListHeight = 5 * 216;  // five whole cells under the step count
constexpr glm::vec4 kListBack{0.08f, 0.09f, 0.10f, 1};
constexpr float kOptimalToastSeconds = 8;  // long enough to read that nothing is shorter

void BuildHeader(Node& root, PanelSolve& panel) {
    Node& bar = Box(root, "TopBar", anchor::kTop, {1080, 180}, {0, -90});
    Picture(bar, look::kBar);
    MakeButton(bar, SolveButton::kBack, {0, 0.5f}, {150, 150}, {95, 0}, "<", look::kClear,
               look::kWhite, 70);
    MakeButton(bar, SolveButton::kHelp, {1, 0.5f}, {150, 150}, {-95, 0}, "?", look::kClear,
               look::kWhite, 64);
    // The solution copied to the clipboard, said in words: a bare "+" told nothing.
    platform::Button& copy = MakeButton(bar, SolveButton::kShare, {1, 0.5f}, {150, 150}, {-255, 0},
                                        "", look::kClear, look::kWhite, 36);
    panel.RegisterText(ChildPart(copy.node(), "Label"), app::TextId::kCopySolution);
    // Beside the copy: the solution saved as a text file (no files on a web page).
    platform::Button& save = MakeButton(bar, SolveButton::kSave, {0, 0.5f}, {150, 150}, {255, 0},
                                        "", look::kClear, look::kWhite, 36);
    panel.RegisterText(ChildPart(save.node(), "Label"), app::TextId::kSaveSolution);
#ifdef __EMSCRIPTEN__
    // Only hidden, not left out, so the node can still be found by name in a web build.
    save.node().set_active(false);
#endif
    // goFirst and goSecond lie on the same spot and are shown in turn: "All steps" during the
    // playback, "Stop" once the end is reached. EndOfSolution and LeaveEnd swap them.
    Node& first = Box(bar, "goFirst", anchor::kCentre, {560, 150});
    // The width of 420 just fills the gap in the 1080 wide bar: from 330, where the save button
    // ends, to 750, where the copy button begins.
    platform::Button& all = MakeButton(first, SolveButton::kShowAll, anchor::kCentre, {420, 120},
                                       {0, 0}, "", look::kClear, look::kWhite, 46);
    panel.RegisterText(ChildPart(all.node(), "Label"), app::TextId::kAllSteps);
    Node& second = Box(bar, "goSecond", anchor::kCentre, {560, 150});
    platform::Button& stop = MakeButton(second, SolveButton::kStopVictory, anchor::kCentre,
                                        {420, 120}, {0, 0}, "", look::kAccent, look::kBlack, 46);
    panel.RegisterText(ChildPart(stop.node(), "Label"), app::TextId::kStop);

    // "Step 3 of 21", under the bar.
    Node& count = Box(root, "resultText", anchor::kTop, {1000, 90}, {0, -235});
    // Takes no touches, so a tap on the step count goes on to what lies under it.
    Picture(count, {0, 0, 0, 0.45f}).raycast_target = false;
    Label(Fill(count, "Label"), "", 44);
    // A short message ("Solution copied to the clipboard") that fades after a while.
    Node& toast = Box(root, "Toast", anchor::kTop, {1000, 90}, {0, -335});
    Picture(toast, {0, 0, 0, 0.75f}).raycast_target = false;
    Label(Fill(toast, "Label"), "", 38);
    toast.set_active(false);
}

void BuildStepList(Node& root, const platform::Input& input) {
    // One step at a time, under the cube and over the bottom bar; it scrolls with the playback.
    Node& list = Box(root, "StepList", anchor::kBottom, {1060, kCellHeight},
                     {0, kListBottom + kCellHeight / 2});
    // Opaque: the cube's turning layer, drawn before the screen, cannot show through the card.
    Picture(list, kListBack);
    // Cells scrolling in and out are cut at its edges, not drawn under the bar and the cube.
    list.add_component<platform::RectMask>();
    // The list gets its cells through three callbacks that on_enable sets; until then it has
    // nothing to show.
    auto& scroll = list.add_component<platform::ScrollList>(input);
    scroll.cell_height = kCellHeight;
    scroll.spacing = 6;
}

void BuildBottomBar(Node& root, PanelSolve& panel) {
    Node& bar = Box(root, "BottomBar", anchor::kBottom, {1080, 330}, {0, 165});
    Picture(bar, look::kBar);
    struct Step {
        const char* name;
        float x;
        app::TextId text;
        glm::vec4 color;
    };
    for (Step s : {Step{SolveButton::kPrevious, -360, app::TextId::kPrevious, look::kBlack},
                   Step{SolveButton::kPlay, 0, app::TextId::kStart, look::kPlay},
                   Step{SolveButton::kNext, 360, app::TextId::kNext, look::kBlack}}) {
        platform::Button& b = MakeButton(bar, s.name, anchor::kCentre, {320, 170}, {s.x, 40}, "",
                                         s.color, look::kWhite, 44);
        panel.RegisterText(ChildPart(b.node(), "Label"), s.text);
        // The arrow lies on the button and takes no touches itself, so a press on it still counts
        // for the button.
        Node& arrow = Box(b.node(), "Arrow", {0.5f, 1}, {60, 40}, {0, -25});
        Picture(arrow, look::kWhite).raycast_target = false;
    }
    MakeButton(bar, SolveButton::kSpeed, anchor::kBottom, {600, 90}, {0, 55}, "1.0", look::kClear,
               look::kWhite, 40);

    Node& menu = Box(root, "SpeedMenu", anchor::kBottom, {1000, 520}, {0, 600});
    Picture(menu, look::kPanel);
    auto& group = menu.add_component<platform::ToggleGroup>();
    const char* labels[] = {"0.5", "0.75", "1.0", "1.25", "1.5", "2.0"};
    // Three to a row: i % 3 picks the column and i / 3 the row. Number 4, "1.5", lands in column 1
    // of row 1, at x 500 and y -240.
    for (int i = 0; i < 6; ++i) {
        platform::Toggle& t = MakeToggle(menu, kSpeedToggles[i], anchor::kTopLeft, {300, 130},
                                         {170.0f + 330.0f * static_cast<float>(i % 3),
                                          -90.0f - 150.0f * static_cast<float>(i / 3)},
                                         look::kDisabled, &group);
        Label(Fill(t.node(), "Label"), labels[i], 44, look::kBlack);
        // The chosen speed: a bar under its label, which stays readable.
        Node& mark = ChildPart(t.node(), "Checkmark");
        mark.get_component<platform::RectTransform>()->set_fixed(anchor::kBottom, {240, 14},
                                                                 {0, 16});
        if (platform::Image* img = PictureOf(&mark)) img->color = look::kPlay;
    }
    Node& slider = Box(menu, "Slider_Speed", anchor::kBottom, {800, 80}, {0, 150});
    Picture(slider, look::kDisabled);
    // The handle shows where the value stands; the update moves it.
    Picture(Box(slider, "Handle", {0, 0.5f}, {44, 110}), look::kPlay).raycast_target = false;
    auto& s = slider.add_component<platform::Slider>();
    // The ends of the range come from the module that stores the speed. The update turns the value
    // into a place between them.
    s.min_value = app::kMinSolveSpeed;
    s.max_value = app::kMaxSolveSpeed;
    platform::Button& close = MakeButton(menu, SolveButton::kClose, anchor::kBottom, {300, 100},
                                         {0, 55}, "", look::kAccent);
    panel.RegisterText(ChildPart(close.node(), "Label"), app::TextId::kOk);
}

// Over the whole screen: a dimmed backdrop that takes the touches, and a box with the list
// of changed stickers and the buttons OK and Undo.
void BuildNotice(Node& root, PanelSolve& panel) {
    // Added to the root after the bars and the list, so that it lies over them.
    Node& notice = Fill(root, "ResolveNotice");
    Picture(notice, {0, 0, 0, 0.35f});
    Node& box = Box(notice, "NoticeBox", anchor::kTop, {1000, 640}, {0, -560});
    Picture(box, look::kPanel);
    Label(Box(box, "NoticeText", anchor::kTop, {920, 440}, {0, -250}), "", 38, look::kWhite,
          platform::TextAlign::Left);
    platform::Button& undo = MakeButton(box, SolveButton::kNoticeUndo, anchor::kBottom, {420, 140},
                                        {-230, 100}, "", look::kDisabled);
    panel.RegisterText(ChildPart(undo.node(), "Label"), app::TextId::kUndo);
    platform::Button& ok = MakeButton(box, SolveButton::kNoticeOk, anchor::kBottom, {420, 140},
                                      {230, 100}, "", look::kAccent);
    panel.RegisterText(ChildPart(ok.node(), "Label"), app::TextId::kOk);
    notice.set_active(false);
}

}  // namespace

// Gives the label and the turn time of a speed type from 0 to 5; type 2 is "1.0" with 1.5. The
// times are a table of their own and not a quotient of the label: "2.0" has 0.5, a third of the
// time of "1.0" and not half. Either pointer may be null, and on false neither target is written.
bool SpeedOf(int speedType, std::string* label, float* rotateTime) {
    static const char* const kLabels[] = {"0.5", "0.75", "1.0", "1.25", "1.5", "2.0"};
    static const float kTimes[] = {2.5f, 2.0f, 1.5f, 1.0f, 0.75f, 0.5f};
    if (speedType < 0 || speedType > 5) return false;
    if (label) *label = kLabels[speedType];
    if (rotateTime) *rotateTime = kTimes[speedType];
    return true;
}

std::unique_ptr<Node> BuildPanelSolve(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Solve));
    root->add_component<platform::RectTransform>().set_stretch();
    PanelSolve& panel =
        root->add_component<PanelSolve>(host.screens, host.scan, host.session, host.preferences,
                                        host.settingsPage, host.texts, host.runtime);
    BuildHeader(*root, panel);
    BuildStepList(*root, host.runtime.input());
    BuildBottomBar(*root, panel);
    BuildNotice(*root, panel);
    // Comes once the parts are built, so that their buttons are there to be bound. The slider
    // reports a value and not a click, and is wired by itself below.
    panel.BindClicks(*root);
    if (auto* slider = Part(*root, "Slider_Speed").get_component<platform::Slider>())
        slider->on_value_changed = [&panel](float v) { panel.OnSliderSpeed(v); };
    return root;
}

int PanelSolve::MoveCount() const {
    return static_cast<int>(session().Moves().size());
}

// True from the queueing of a move until OnCubeRotateEnd has dealt with its end. The layer's own
// state is asked too, because a turn can be running that this screen did not start. Play, Next,
// Previous and JumpTo start nothing while it holds.
bool PanelSolve::MoveUnderWay() const {
    return pending_ || (rotateLayer && (rotateLayer->isRotating || !rotateLayer->queue.empty()));
}

// Cells may have been destroyed since they were handed out; their references give null and are
// left out.
std::vector<Node*> PanelSolve::CellsInUse() const {
    std::vector<Node*> cells;
    for (const auto& ref : inUse_)
        if (Node* cell = ref.get()) cells.push_back(cell);
    return cells;
}

void PanelSolve::on_enable() {
    const app::SolveSession& road = session();
    FillTexts();
    app::ReportUsage("solve_screen");
    auto* list = Part(node(), "StepList").get_component<platform::ScrollList>();
    // The callbacks have to be in place before the refills below, which use them to return, fetch
    // and fill cells.
    list->get_cell = [this](int i) { return GetObject(i); };
    list->return_cell = [this](Node& cell) { ReturnObject(cell); };
    list->provide_data = [this](Node& cell, int i) { ProvideData(cell, i); };
    list->refill_from_top(0);  // every cell back to the pool, which goes: the size may change
    pool_.clear();
    inUse_.clear();

    // Entry i undoes move i of the solution, under the same index and not in reverse order. For R
    // U the list is R' U', and going back from step 2 takes entry 1, U'.
    reverseStepList.clear();
    for (const std::string& m : road.Moves())
        reverseStepList.push_back(cube::format_move(cube::inverse(cube::parse_move(m))));
    app::ICubeView* solver = session().cubeView();
    // Without a cube view the cells are laid out for a 3x3x3, as GetObject does too.
    const int n = solver ? solver->order() : 3;
    loopListData = FacesAlong(road.States(), n);
    list->refill_from_top(static_cast<int>(loopListData.size()));

    SetShown(node(), "resultText", true);
    SetShown(node(), "Toast", false);
    SetShown(node(), "StepList", true);
    SetShown(node(), "goFirst", true);
    SetShown(node(), "goSecond", false);
    SetShown(node(), "SpeedMenu", false);
    if (road.Optimal())
        ShowToast(app::FormatComposite(Text(app::TextId::kOptimalSaid),
                                       {std::to_string(road.Moves().size())}),
                  kOptimalToastSeconds);

    Node* view = session().CubeViewNode();
    // Null when there is no cube view. The methods that queue moves or set times check for this,
    // and the screen then shows the steps without playing them.
    rotateLayer = view ? view->get_component<view::RotateLayers>() : nullptr;
    if (rotateLayer) {
        rotateLayer->rotateEnd = [this] { OnCubeRotateEnd(); };
        // Read by the layer through a callback, so a change of the slider needs no further call
        // here.
        rotateLayer->solveSpeed = [this] { return app::SolveSpeed(runtime().settings()); };
    }
    // A fresh start from whatever state the last visit ended in. It has to come before
    // UpdateStepButtons, which reads stepIndex for the count and the buttons.
    stepIndex = 0;
    autoRotate = false;
    active = true;
    startPlay = false;
    pending_ = false;
    jumping_ = false;
    ShowPlayPicture(true);
    UpdateStepButtons();

    const int type = runtime().settings().get_int("SpeedType", static_cast<int>(kDefaultSpeedType));
    for (int i = 0; i < 6; ++i)
        if (auto* t = Part(node(), kSpeedToggles[i]).get_component<platform::Toggle>()) {
            t->set_is_on(i == type, false);
            SetShown(t->node(), "Checkmark", i == type);
        }
    // Needs rotateLayer, set above, because it writes the turn time there. This also replaces the
    // time of 0 that a jump leaves behind when the screen is closed before the jump ends.
    ApplySpeed(type);
    if (auto* slider = Part(node(), "Slider_Speed").get_component<platform::Slider>())
        slider->set_value(app::SolveSpeed(runtime().settings()), false);

    // Forced, because on_disable has put the lens back and the stored values may happen to equal
    // the new ones. It follows the refill, as it scrolls the list to the present step.
    ApplyLayout(true);
    std::vector<vision::resolve::StickerChange> changes = session().TakeResolveNotice();
    if (changes.empty())
        CloseNotice();
    else
        ShowNotice(changes, n);
}

void PanelSolve::update(const platform::FrameTime&) {
    ApplyLayout(false);
    Node& slider = Part(node(), "Slider_Speed");
    // The handle needs moving only while the speed menu is open.
    if (!slider.active_in_scene()) return;
    auto* s = slider.get_component<platform::Slider>();
    auto* handle = ChildPart(slider, "Handle").get_component<platform::RectTransform>();
    auto* rect = slider.get_component<platform::RectTransform>();
    if (s && handle && rect && s->max_value > s->min_value) {
        // The share of the range that lies below the value, held between 0 and 1. A value halfway
        // gives 0.5 and puts the handle at 400 of the slider's 800. The check above keeps an empty
        // range from dividing by zero.
        const float f =
            std::clamp((s->value() - s->min_value) / (s->max_value - s->min_value), 0.0f, 1.0f);
        handle->anchored_position.x = f * rect->size_delta.x;
    }
}

// Places the screen for the window: a column at the right edge with the cube on the stage beside
// it when the window is wide, the whole window otherwise. Called each frame, it works only after a
// change or when forced.
void PanelSolve::ApplyLayout(bool force) {
    const platform::Rect canvas = platform::Canvas::rect_for(runtime().input().screen_size());
    const bool wide = canvas.size.x >= canvas.size.y * kLandscapeAspect;
    // The column's share of the canvas width, negative to move the picture left: a column a
    // quarter as wide as the canvas gives -0.25.
    const float shift = wide ? -kColumnWidth / canvas.size.x : 0.0f;
    // The shift is compared as well as the shape, since a wide window can change its width and
    // stay wide.
    if (!force && wide == landscape_ && shift == lensShift_) return;
    landscape_ = wide;
    if (auto* rect = node().get_component<platform::RectTransform>()) {
        if (wide) {
            // Both anchors and the pivot sit at the right edge, so the column keeps its width and
            // takes the window's full height.
            rect->anchor_min = {1, 0};
            rect->anchor_max = {1, 1};
            rect->pivot = {1, 0.5f};
            rect->anchored_position = {0, 0};
            rect->size_delta = {kColumnWidth, 0};
        } else {
            rect->set_stretch();
        }
    }
    // The column has room for a long step list; portrait shows the present step only.
    if (auto* list = Part(node(), "StepList").get_component<platform::RectTransform>()) {
        // The lower edge stays at 340 in both shapes and the list grows upwards: its centre is at
        // 340 + 105 = 445 in portrait and at 340 + 540 = 880 in the column.
        const float height = wide ? kLandscapeListHeight : kCellHeight;
        list->size_delta.y = height;
        list->anchored_position.y = kListBottom + height / 2;
    }
    // The new height shifts what is in sight, so the present step is brought back without a glide.
    // stepIndex can lie past the last cell: with 20 cells, 20 is held at 19, and an empty list
    // gives 0.
    if (auto* list = Part(node(), "StepList").get_component<platform::ScrollList>())
        list->scroll_to_cell(std::min(stepIndex, std::max(0, list->count() - 1)), 0);
    SetLensShift(shift, wide ? StageZoom(canvas) : 1.0f);
}

// Keeps the shift for the comparison in ApplyLayout and writes it to the cameras that draw meshes.
// They belong to the scene and not to this screen, so on_disable has to set them back to 0 and 1.
void PanelSolve::SetLensShift(float x, float zoom) {
    lensShift_ = x;
    for (platform::SceneCamera* camera :
         runtime().scene().root().find_components<platform::SceneCamera>(true))
        if (camera->draws_meshes) {
            camera->lens_shift = {x, 0};
            camera->lens_zoom = zoom;  // the cube larger on the stage
        }
}

bool PanelSolve::NoticeShown() const {
    Node* notice = node().find_child("ResolveNotice");
    return notice && notice->active_self();
}

void PanelSolve::ShowNotice(const std::vector<vision::resolve::StickerChange>& changes, int n) {
    std::string text;
    try {
        text = ResolveNoticeText(changes, n, [this](app::TextId id) { return Text(id); });
    } catch (const std::exception& e) {  // a damaged text table
        base::log(base::LogLevel::Error, "Ui",
                  std::string("the notice of re-read stickers cannot be written: ") + e.what());
        // The assignment above did not take place, so text is still empty here. The bare pairs
        // need no text table, and the user still sees what was changed.
        for (const auto& c : changes) text += c.from + " -> " + c.to + "\n";
    }
    if (platform::Text* label = TextOf(&Part(node(), "NoticeText"))) label->text = text;
    SetShown(node(), "ResolveNotice", true);
    Node* view = session().CubeViewNode();
    // Marks the changed stickers on the cube while the notice is up; CloseNotice ends it.
    if (auto* solverView = view ? view->get_component<view::CubeView>() : nullptr)
        highlight_.Start(solverView->cubletDict, changes, runtime().routines(), node().ref());
}

void PanelSolve::CloseNotice() {
    highlight_.Stop();
    SetShown(node(), "ResolveNotice", false);
}

void PanelSolve::UndoResolution() {
    app::ReportUsage("resolve_undo");
    CloseNotice();
    // From here on OnClick and JumpTo refuse, so nothing more is queued while the screens change.
    active = false;
    scan().UndoResolution();
    screens().LoadPanel([this] {
        // Set before Main is shown, so that the flag is already there when that screen is enabled.
        if (PanelMain* main = FindScreen<PanelMain>(app::ScreenId::Main))
            main->correctOnEnable = true;
        screens().ShowPanel(app::ScreenId::Solve, false);
        screens().ShowPanel(app::ScreenId::Main, true);
    });
}

// Gives back what other screens share with this one: the lens of the cameras and, through
// StopVictory, the angle of the cube.
void PanelSolve::on_disable() {
    SetLensShift(0, 1);
    landscape_ = false;
    CloseNotice();
    active = false;
    autoRotate = false;
    StopVictory();
    if (rotateLayer && rotateLayer->node().destroyed()) rotateLayer = nullptr;
}

// Stores the type, then shows its label, sets the turn time and closes the speed menu. Type 3
// gives "1.25x" and a time of 1.0. A type outside 0 to 5 leaves the button, the time and the menu
// as they are.
void PanelSolve::ApplySpeed(int speedType) {
    std::string label;
    float time = 0;
    runtime().settings().set_int("SpeedType", speedType);
    if (!SpeedOf(speedType, &label, &time)) return;
    if (platform::Text* text = ButtonLabel(Part(node(), SolveButton::kSpeed)))
        text->text = Text(app::TextId::kSpeed) + " " + label + "x";
    if (rotateLayer) rotateLayer->rotateTime = time;
    SetSpeedMenu(false);
}

void PanelSolve::SetSpeedMenu(bool open) {
    SetShown(node(), "SpeedMenu", open);
}

// Choosing a speed can report two toggles, the one going off and the one going on. Both have their
// mark redrawn, but only the one going on sets the speed.
void PanelSolve::OnToggleChanged(int speedType, bool flag) {
    if (speedType >= 0 && speedType < 6)
        SetShownAt(node(), std::string("SpeedMenu/") + kSpeedToggles[speedType] + "/Checkmark",
                   flag);
    if (flag) ApplySpeed(speedType);
}

void PanelSolve::OnToggleValue(platform::Toggle& tog) {
    for (int i = 0; i < 6; ++i)
        if (tog.node().name() == kSpeedToggles[i]) OnToggleChanged(i, tog.is_on());
}

// A setting apart from the speed type: it goes to the stored solve speed, which the layer asks for
// through solveSpeed, and leaves rotateTime alone.
void PanelSolve::OnSliderSpeed(float speed) {
    app::SetSolveSpeed(runtime().settings(), speed);
}

// The picture and the word show what a press will do: true offers the start, false the pause.
void PanelSolve::ShowPlayPicture(bool play) {
    Node& button = Part(node(), SolveButton::kPlay);
    if (platform::Image* img = PictureOf(&ChildPart(button, "Arrow")))
        img->set_sprite(Resources(), play ? "Atlas/All/play" : "Atlas/All/pause");
    if (platform::Text* label = ButtonLabel(button))
        label->text = Text(play ? app::TextId::kStart : app::TextId::kPause);
}

// stepIndex counts the moves done, from 0 to the number of moves. Going back needs at least one
// done, going on at least one left. With 21 moves and stepIndex 21, Next and Play are off and
// Previous is on.
void PanelSolve::UpdateStepButtons() {
    const int moves = MoveCount();
    const bool prev = stepIndex > 0 && moves > 0;
    const bool next = stepIndex < moves;
    Node& previous = Part(node(), SolveButton::kPrevious);
    Node& nextButton = Part(node(), SolveButton::kNext);
    Node& play = Part(node(), SolveButton::kPlay);
    SetBtnActive(previous, prev);
    SetBtnActive(nextButton, next);
    SetBtnActive(play, next);
    // Comes after SetBtnActive, so that a usable play button ends up in its own colour.
    if (next)
        if (platform::Image* img = PictureOf(&play)) img->color = look::kPlay;
    if (platform::Image* a = PictureOf(&ChildPart(previous, "Arrow"))) SetArrow(*a, prev, true);
    if (platform::Image* a = PictureOf(&ChildPart(nextButton, "Arrow"))) SetArrow(*a, next);
    if (platform::Text* count = TextOf(&Part(Part(node(), "resultText"), "Label")))
        count->text = app::FormatComposite(Text(app::TextId::kStepOfSteps),
                                           {std::to_string(stepIndex), std::to_string(moves)});
}

void PanelSolve::ScrollTo(int index) {
    // The list glides for as long as one turn takes, so both arrive together. During a jump the
    // time is 0 and the list is there at once.
    if (auto* list = Part(node(), "StepList").get_component<platform::ScrollList>())
        list->scroll_to_cell(index, rotateLayer ? rotateLayer->rotateTime : 0.0f);
}

// Queues the next move and counts it as done straight away. The count on the screen and the cells
// follow only in OnCubeRotateEnd, when it has turned. Out of moves or without a cube, it does
// nothing.
void PanelSolve::PlayNext() {
    const auto& moves = session().Moves();
    if (!rotateLayer || stepIndex < 0 || stepIndex >= static_cast<int>(moves.size())) return;
    // Before the increment, so that the list shows the move now turning and not the one after it.
    ScrollTo(stepIndex);
    rotateLayer->queue.push_back(moves[static_cast<size_t>(stepIndex)]);
    ++stepIndex;
    pending_ = true;
}

void PanelSolve::FirstPlay() {
    startPlay = true;
}

void PanelSolve::StopAuto() {
    // Queues nothing more, but a turn under way is finished; OnCubeRotateEnd then finds the flag
    // off.
    autoRotate = false;
}

void PanelSolve::OnClick(const std::string& btn) {
    const bool canStep = stepIndex < MoveCount();
    if (!active) return;  // on the way out
    if (NoticeShown()) {  // the notice is modal: only its own buttons answer
        if (btn == SolveButton::kNoticeOk) {
            app::ReportUsage("resolve_ok");
            CloseNotice();
        } else if (btn == SolveButton::kNoticeUndo) {
            UndoResolution();
        }
        return;
    }
    if (btn == SolveButton::kPlay) {
        if (autoRotate) {
            app::ReportUsage("solve_pause");
            StopAuto();
            ShowPlayPicture(true);
        } else if (!MoveUnderWay() && canStep) {
            app::ReportUsage("solve_play");
            // Set before PlayNext, because it is what makes OnCubeRotateEnd queue the move after
            // this one.
            autoRotate = true;
            FirstPlay();
            ShowPlayPicture(false);
            PlayNext();
        }
    } else if (btn == SolveButton::kNext) {
        // Stops the playback even when the step itself is refused below. Next during automatic
        // play therefore acts as a pause, and the play picture comes back when the running turn
        // ends.
        StopAuto();
        if (MoveUnderWay() || !canStep) return;
        app::ReportUsage("solve_next");
        FirstPlay();
        PlayNext();
    } else if (btn == SolveButton::kPrevious) {
        StopAuto();
        if (MoveUnderWay() || stepIndex <= 0 || !rotateLayer ||
            stepIndex > static_cast<int>(reverseStepList.size()))
            return;
        // Before the move is queued: a cube still spinning for the end goes back to its resting
        // angle first.
        LeaveEnd();
        // Lowered first, because the entry to undo is the last move done. From step 3 it becomes
        // 2, and entry 2 undoes the third move.
        --stepIndex;
        rotateLayer->queue.push_back(reverseStepList[static_cast<size_t>(stepIndex)]);
        pending_ = true;
        ScrollTo(stepIndex);
    } else if (btn == SolveButton::kSpeed) {
        app::ReportUsage("solve_speed");
        Node* menu = node().find("SpeedMenu");
        SetSpeedMenu(!(menu && menu->active_self()));
    } else if (btn == SolveButton::kClose) {
        SetSpeedMenu(false);
    } else if (btn == SolveButton::kShowAll) {
        app::ReportUsage("solve_show_all");
        StopAuto();
        if (PanelSolveDetail* detail = FindScreen<PanelSolveDetail>(app::ScreenId::SolveDetail))
            detail->Show();
    } else if (btn == SolveButton::kHelp) {
        app::ReportUsage("help_open", app::ScreenName(app::ScreenId::Solve));
        StopAuto();
        SetShown(node(), "StepList", false);
        if (PanelHelp* help = FindScreen<PanelHelp>(app::ScreenId::Help)) {
            // The help can be closed after this screen is gone, so the action holds a reference
            // that it checks and not the node itself.
            const platform::NodeRef self = node().ref();
            help->action = [self] {
                if (Node* n = self.get()) SetShown(*n, "StepList", true);
            };
            screens().ShowPanel(app::ScreenId::Help, true);
        }
    } else if (btn == SolveButton::kShare) {
        app::ReportUsage("share", app::ScreenName(app::ScreenId::Solve));
        CopySolution();
    } else if (btn == SolveButton::kSave) {
        app::ReportUsage("save_solution", app::ScreenName(app::ScreenId::Solve));
        SaveSolution();
    } else if (btn == SolveButton::kStopVictory) {
        StopVictory();
    } else if (btn == SolveButton::kBack) {
        app::ReportUsage("solve_back");
        StopAuto();
        // Set before the change of screens starts, so further taps and keys on this one have no
        // effect.
        active = false;
        StopVictory();
        screens().LoadPanel([this] {
            screens().ShowPanel(app::ScreenId::Solve, false);
            screens().ShowPanel(app::ScreenId::Main, true);
            scan().ChangeState(app::EState::BuildCube);
            scan().InitCamera();
        });
    }
}

void PanelSolve::OnCubeRotateEnd() {
    // One end per queued move: callbacks without a move of ours (a compound move's second
    // part, a stray key move) change nothing.
    if (!pending_) return;
    if (jumping_) {
        // The end of a move is called back a frame after the engine took the next one: the
        // jump is over once nothing is queued or turning.
        if (!rotateLayer || !rotateLayer->queue.empty() || rotateLayer->isRotating) return;
        jumping_ = false;
        rotateLayer->rotateTime = jumpTime_;
    }
    // Cleared before PlayNext below, which sets it again for the following move.
    pending_ = false;
    UpdateStepButtons();
    // Only cells now in the list are told. One that scrolls in later gets the step from
    // ProvideData.
    for (Node* cell : CellsInUse())
        if (auto* item = cell->get_component<StepCell>()) item->SetStep(stepIndex);
    if (stepIndex >= MoveCount()) {
        // Reached by steps, by playback and by a jump to the end alike, as they all finish here.
        app::ReportUsage("solve_done", std::to_string(MoveCount()));
        StopAuto();
        ShowPlayPicture(true);
        EndOfSolution();
    } else if (autoRotate) {
        PlayNext();
    } else {
        ShowPlayPicture(true);
    }
}

// Takes back what EndOfSolution showed: the spin, the stop button and the message. Called before
// going back from the end and harmless elsewhere, as it only hides what may not be showing.
void PanelSolve::LeaveEnd() {
    StopVictory();
    SetShown(node(), "goFirst", true);
    SetShown(node(), "goSecond", false);
    if (PanelError* message = FindScreen<PanelError>(app::ScreenId::Error)) message->Show(false);
}

void PanelSolve::StopVictory() {
    // Stopped or ended, the spin leaves the cube at the angle it started from.
    if (victory_.running())
        if (Node* view = spinView_.get()) view->set_local_rotation(spinStart_);
    // Stopped only after the angle is restored, since running() is what tells whether there is an
    // angle to restore. With no spin running, the cube is not touched.
    victory_.stop();
}

// Starts the closing spin, shows the end message and swaps the button in the top bar. It does
// nothing once the screen is on its way out or while moves are left.
void PanelSolve::EndOfSolution() {
    if (!active || stepIndex < MoveCount()) return;
    // An earlier spin has to end first, or the angle read below would be one from the middle of
    // it.
    StopVictory();
    platform::Node* viewNode = session().CubeViewNode();
    platform::NodeRef view = viewNode ? viewNode->ref() : platform::NodeRef();
    spinView_ = view;
    if (viewNode) spinStart_ = viewNode->local_rotation();
    view::RotateLayers* layers = rotateLayer;
    platform::NodeRef layersNode = layers ? layers->node().ref() : platform::NodeRef();
    // The count is held through a pointer because the routine's function cannot change its own
    // captured values; it has to last from one call to the next.
    auto turns = std::make_shared<int>(0);
    const glm::quat start = spinStart_;
    victory_ = runtime().routines().start(
        [view, layers, layersNode, turns, start](float) {
            Node* v = view.get();
            if (!v || *turns >= 360) return platform::Step::Done;
            // Waits without counting while a layer is still turning, so the last move ends before
            // the spin begins.
            if (layersNode.get() && layers->isRotating) return platform::Step::Continue;
            // One degree a call and 360 calls for the whole turn: at 60 calls a second, about six
            // seconds.
            v->rotate_around(v->world_position(), {0, 1, 0}, 1.0f);
            if (++*turns < 360) return platform::Step::Continue;
            v->set_local_rotation(start);  // a whole turn, without the steps' rounding
            return platform::Step::Done;
        },
        node().ref());
    if (PanelError* message = FindScreen<PanelError>(app::ScreenId::Error)) message->Show(true);
    SetShown(node(), "goFirst", false);
    SetShown(node(), "goSecond", true);
    SetShown(node(), SolveButton::kStopVictory, true);
}

// Hands the list a cell, from the pool when there is one and newly built for the cube's size
// otherwise. A pooled cell keeps its button, so only a new one is bound. inUse_ holds references;
// the list's node owns the cells.
Node* PanelSolve::GetObject(int index) {
    (void)index;
    if (!pool_.empty()) {
        std::unique_ptr<Node> cell = std::move(pool_.back());
        pool_.pop_back();
        cell->set_active(true);
        // Taken before the cell moves into the list, as the owning pointer is empty afterwards.
        Node* raw = cell.get();
        Part(node(), "StepList").add_child(std::move(cell));
        inUse_.push_back(raw->ref());
        return raw;
    }
    app::ICubeView* solver = session().cubeView();
    Node& cell = node()
                     .find("StepList")
                     ->add_child(BuildSolveItem(solver ? solver->order() : 3, Resources()));
    inUse_.push_back(cell.ref());
    BindCellClick(cell);
    return &cell;
}

// The way back from GetObject: the cell is hidden, struck from inUse_ together with references to
// cells that are gone, and detached from the list so that the pool owns it.
void PanelSolve::ReturnObject(Node& cell) {
    cell.set_active(false);
    inUse_.erase(
        std::remove_if(inUse_.begin(), inUse_.end(),
                       [&cell](const platform::NodeRef& r) { return r.get() == &cell || !r; }),
        inUse_.end());
    if (std::unique_ptr<Node> owned = cell.detach()) pool_.push_back(std::move(owned));
}

// Takes the cube to the state after `target` moves, 0 being the start and the number of moves the
// end. It refuses, changing nothing, while a move is under way, the notice is up, the target is
// out of range or the cube is already there.
bool PanelSolve::JumpTo(int target) {
    const int moves = MoveCount();
    if (!active || NoticeShown() || !rotateLayer || MoveUnderWay() || target < 0 ||
        target > moves || target == stepIndex || moves > static_cast<int>(reverseStepList.size()))
        return false;
    StopAuto();
    ShowPlayPicture(true);
    if (target < moves) LeaveEnd();
    // From step 2 to 5 the moves 2, 3 and 4 are queued; from 5 back to 2 the inverse entries 4, 3
    // and 2. stepIndex stands at the target as soon as they are queued.
    const auto& solution = session().Moves();
    while (stepIndex < target) rotateLayer->queue.push_back(solution[size_t(stepIndex++)]);
    while (stepIndex > target) rotateLayer->queue.push_back(reverseStepList[size_t(--stepIndex)]);
    // Each move of the jump turns at once; the chosen speed comes back with its last move.
    jumpTime_ = rotateLayer->rotateTime;
    rotateLayer->rotateTime = 0;
    jumping_ = true;
    // One flag for the whole row of moves; with jumping_ set, OnCubeRotateEnd keeps it until the
    // queue is empty and no layer turns.
    pending_ = true;
    if (stepIndex > 0) FirstPlay();
    // After the time is set to 0, so the list does not glide. The end has no move of its own to
    // show: with 21 moves, step 21 scrolls to cell 20. There is at least one move here, as without
    // moves the only valid target is the present step.
    ScrollTo(std::min(stepIndex, moves - 1));
    return true;
}

// One line with the number of moves and the moves parted by single spaces, and, when the session
// has states, a second line with the first of them, the cube before the solution.
std::string PanelSolve::SolutionText() const {
    const app::SolveSession& road = session();
    std::string moves;
    for (const std::string& m : road.Moves()) moves += (moves.empty() ? "" : " ") + m;
    std::string text = "Cubewise solution (" + std::to_string(road.Moves().size()) +
                       (road.Optimal() ? " moves, optimal): " : " moves): ") + moves + "\n";
    if (!road.States().empty()) text += "Cube: " + road.States().front() + "\n";
    return text;
}

bool PanelSolve::CopySolution() {
    const bool copied = runtime().services().share_text("the solution ", SolutionText());
    ShowToast(Text(copied ? app::TextId::kSolutionCopied : app::TextId::kClipboardUnavailable));
    return copied;
}

// Returns the file written, or an empty path when building the text or writing it failed; the
// toast tells the user which. The time is read once, so the text and the saving work with the same
// moment.
std::filesystem::path PanelSolve::SaveSolution() {
    const app::SolveSession& road = session();
    const std::time_t now = std::time(nullptr);
    const std::string cube = road.States().empty() ? std::string() : road.States().front();
    const int size = session().cubeView() ? session().cubeView()->order() : 3;
    try {
        const std::filesystem::path file = app::SaveSolutionFile(
            app::SolutionFolder(), app::SolutionFileText(road.Moves(), cube, size, now), now);
        ShowToast(app::FormatComposite(Text(app::TextId::kSolutionSaved), {file.string()}));
        return file;
    } catch (const std::exception& e) {
        base::log(base::LogLevel::Error, "Solve", std::string("saving the solution: ") + e.what());
        ShowToast(app::FormatComposite(Text(app::TextId::kSolutionNotSaved), {e.what()}));
        return {};
    }
}

void PanelSolve::ShowToast(const std::string& text, float seconds) {
    Node& toast = Part(node(), "Toast");
    if (platform::Text* label = TextOf(&ChildPart(toast, "Label"))) label->text = text;
    toast.set_active(true);
    // Without this the timer of an earlier message would hide the new one too soon: after one
    // shown for 8 seconds, a second one 7 seconds later would be gone after 1.
    toast_.stop();
    const platform::NodeRef ref = toast.ref();
    toast_ = After(node(), seconds, [ref] {
        if (Node* n = ref.get()) n->set_active(false);
    });
}

// True means that the key goes no further. Copying and saving are checked before the notice and so
// work while it is up; other keys with Ctrl or Alt are passed on.
bool PanelSolve::OnKey(const platform::KeyEvent& key) {
    using platform::Key;
    if (!active) return true;
    if (key.mods.ctrl && !key.mods.alt && key.key == Key::C) return CopySolution(), true;
    if (key.mods.ctrl && !key.mods.alt && key.key == Key::S) return SaveSolution(), true;
    if (key.mods.ctrl || key.mods.alt) return false;
    if (NoticeShown()) {  // modal: Enter or Esc closes it, nothing else goes through
        if (key.key == Key::Enter || key.key == Key::Escape) OnClick(SolveButton::kNoticeOk);
        return true;
    }
    Node* menu = node().find("SpeedMenu");
    // An open speed menu takes Enter and Esc for itself, or Enter would go on to the next step.
    // Other keys work as usual while it is open.
    if (menu && menu->active_self() && (key.key == Key::Enter || key.key == Key::Escape)) {
        SetSpeedMenu(false);
        return true;
    }
    switch (key.key) {
        case Key::Space:
            // A held key would otherwise switch between play and pause with each repeat. The
            // arrows may repeat, since a step is refused while a move is under way.
            if (!key.repeat) OnClick(SolveButton::kPlay);
            return true;
        case Key::Right:
        case Key::Enter:
            OnClick(SolveButton::kNext);
            return true;
        case Key::Left:
            OnClick(SolveButton::kPrevious);
            return true;
        case Key::Home:
            JumpTo(0);
            return true;
        case Key::End:
            JumpTo(MoveCount());
            return true;
        default:
            return Screen::OnKey(key);
    }
}

bool PanelSolve::OnWheel(const platform::WheelEvent& wheel) {
    // Over the step list: one step per notch, away from the user going back.
    if (!active || NoticeShown() || !Over(Part(node(), "StepList"), wheel.position)) return false;
    if (wheel.delta.y > 0) OnClick(SolveButton::kPrevious);
    if (wheel.delta.y < 0) OnClick(SolveButton::kNext);
    // The wheel is taken over the list even when no step could be made, so it does not act on
    // something else as well.
    return true;
}

void PanelSolve::BindCellClick(Node& cell) {
    // A cell that already has its button keeps it, so one tap cannot jump twice.
    if (cell.get_component<platform::Button>()) return;
    if (platform::Image* bg = PictureOf(&cell)) bg->raycast_target = true;
    auto& button = cell.add_component<platform::Button>();
    const platform::NodeRef ref = cell.ref();
    button.on_click = [this, ref] {
        Node* c = ref.get();
        auto* item = c ? c->get_component<StepCell>() : nullptr;
        // The index is read at the tap and not when the button is made, because a pooled cell
        // stands for different steps in turn. Cell 4 leads to the state with 4 moves done.
        if (item) JumpTo(item->index);
    };
}

void PanelSolve::ProvideData(Node& cell, int index) {
    ProvideStepCell(cell, index, session().Moves(), loopListData, false,
                    preferences().ColourLetters());
    // A cell filled while the list scrolls has missed the earlier updates from OnCubeRotateEnd and
    // gets the present step here.
    if (auto* item = cell.get_component<StepCell>()) item->SetStep(stepIndex);
}

}  // namespace ui
