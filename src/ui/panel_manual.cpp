/*
 * Builds and runs the screen where a cube of order 2, 3 or 4 is coloured by hand, one face at a
 * time, and then solved. Taps and keys both end in ColourSticker, which writes through
 * SetInputSticker; undo and redo use the same writer without recording. The stickers live in the
 * shared solve road, while this class keeps the order, the chosen colour, the focus and the
 * history. A move to another face locks the step buttons, sets the current face and starts a turn,
 * and OnRotateSucceed unlocks them. A failed solve leads through the error screen back to a face,
 * a fresh start or the camera.
 */
#include "ui/panel_manual.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "app/core/composite_format.h"
#include "app/launcher/i_cube_view.h"
#include "app/launcher/usage.h"
#include "app/text_ids.h"
#include "app/util/palette.h"
#include "platform/runtime.h"
#include "platform/scene_camera.h"
#include "ui/colour_letters.h"
#include "ui/colour_palette.h"
#include "ui/edit_keys.h"
#include "ui/panel_error_screen.h"
#include "ui/panel_help.h"
#include "ui/rich_text_format.h"
#include "ui/scan_hints.h"
#include "ui/solve_request.h"
#include "ui/tooltips.h"
#include "ui/ui_kit.h"
#include "view/cube_view.h"

namespace ui {
namespace {

using platform::Node;

// Entry [0] is the node name of a colour's toggle and entry [1] the colour as the stickers store
// it. Building, counting, keys and toggles all go through this pairing, so the two must stay
// matched.
constexpr auto& kPalette = kColourPalette;
// The position gives the order: index i stands for a cube of order i + 2. Init relies on this when
// it labels and marks the buttons.
constexpr const char* kSizeButtons[] = {ManualButton::kCube2, ManualButton::kCube3,
                                        ManualButton::kMore};

std::string SizeText(int n) {
    const std::string s = std::to_string(n);
    return s + "x" + s + "x" + s;
}

}  // namespace

// Sticker nodes are numbered from 1 through the whole cube, n * n to a face, in the order Up,
// Left, Front, Right, Back, then the remaining face. Front is at position 2, so on a 3x3x3 it
// starts at 1 + 2 * 9 = 19 and on a 2x2x2 at 1 + 2 * 4 = 9.
int PanelManual::FirstSticker(cube::EFaceName face, int n) {
    int position = 0;
    switch (face) {
        case cube::EFaceName::Up:
            position = 0;
            break;
        case cube::EFaceName::Left:
            position = 1;
            break;
        case cube::EFaceName::Front:
            position = 2;
            break;
        case cube::EFaceName::Right:
            position = 3;
            break;
        case cube::EFaceName::Back:
            position = 4;
            break;
        default:
            position = 5;
            break;
    }
    return 1 + position * n * n;
}

// Lays out the node tree and hands its ownership to the caller; the panel is a component of the
// root and lives as long as it does. Many node names given here are looked up again at run time
// (SizeTitle, Marker, Count, the palette toggles), so a rename has to be made in both places.
std::unique_ptr<Node> BuildPanelManual(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Manual));
    root->add_component<platform::RectTransform>().set_stretch();
    PanelManual& panel = root->add_component<PanelManual>(
        host.screens, host.faces, host.scan, host.manual, host.preferences, host.settingsPage,
        host.texts, host.runtime);

    Node& bar = Box(*root, "TopBar", anchor::kTop, {1080, 180}, {0, -90});
    Picture(bar, look::kBar);
    MakeButton(bar, ManualButton::kBack, {0, 0.5f}, {150, 150}, {95, 0}, "<", look::kClear,
               look::kWhite, 70);
    Label(Box(bar, "SizeTitle", anchor::kCentre, {240, 150}), "3x3x3", 56);
    // Undo and redo beside the title, clear of the cube (below it they covered its bottom
    // row in portrait); wide enough for the longest label ("Wiederholen") on one line.
    for (auto [name, x, text] : {std::tuple{ManualButton::kUndo, -240.0f, app::TextId::kUndo},
                                 std::tuple{ManualButton::kRedo, 240.0f, app::TextId::kRedo}}) {
        platform::Button& b = MakeButton(bar, name, anchor::kCentre, {230, 96}, {x, 0}, "",
                                         look::kWhite, look::kBlack, 34);
        panel.RegisterText(ChildPart(b.node(), "Label"), text);
    }
    MakeButton(bar, ManualButton::kHelp, {1, 0.5f}, {150, 150}, {-95, 0}, "?", look::kClear,
               look::kWhite, 64);

    Node& sizes = Box(*root, "Sizes", anchor::kTop, {1080, 150}, {0, -265});
    for (int i = 0; i < 3; ++i) {
        platform::Button& b = MakeButton(sizes, kSizeButtons[i], anchor::kCentre, {320, 130},
                                         {-340.0f + 340.0f * static_cast<float>(i), 0}, "",
                                         {1, 1, 1, 0.22f}, look::kWhite, 48);
        // Just the third button has a registered text; the labels of the other two stay empty
        // until Init writes their sizes.
        if (i == 2) panel.RegisterText(ChildPart(b.node(), "Label"), app::TextId::kMore);
        Node& marker = Box(b.node(), "Marker", anchor::kBottom, {200, 8}, {0, 8});
        // The marker lies over the button, so it must not take the pointer, or a press on it would
        // miss the button.
        Picture(marker, look::kAccent).raycast_target = false;
    }
    Node& hint = Box(*root, "Hint", anchor::kTop, {1000, 100}, {0, -390});
    Label(hint, "", 38);
    panel.RegisterText(hint, app::TextId::kManualPickColour);
    // The face asked for, with the centre it shows ("Face 3 of 6 - ... green centre").
    Node& face = Box(*root, ManualPart::kFaceTitle, anchor::kTop, {1000, 56}, {0, -468});
    Label(face, "", 40).color = look::kAccent;

    // The heights in this panel are fitted by hand. Measured from its bottom edge, the step
    // buttons take 40 to 200, the key hint 204 to 280 and the palette box 290 to 490 of the 500
    // units, so making one taller means moving the others.
    Node& options = Box(*root, "OptionPanel", anchor::kBottom, {1080, 500}, {0, 250});
    Picture(options, look::kBar);
    Node& palette = Box(options, "Palette", anchor::kTop, {1000, 200}, {0, -110});
    auto& group = palette.add_component<platform::ToggleGroup>();
    for (int i = 0; i < 6; ++i) {
        // Six toggles of 140 at steps of 166 leave gaps of 26. The first is centred at 85 and the
        // last at 85 + 5 * 166 = 915, which leaves 15 units free at both ends of the 1000 wide
        // box.
        platform::Toggle& t = MakeToggle(palette, kPalette[i][0], {0, 0.5f}, {140, 140},
                                         {85.0f + 166.0f * static_cast<float>(i), 10},
                                         app::GetColor(kPalette[i][1]), &group);
        Node& count = Box(t.node(), "Count", anchor::kBottom, {140, 50}, {0, -30});
        // The 9 is a starting text; Recount replaces it with the number still to be placed for the
        // current order.
        Label(count, "9", 36);
    }
    struct Step {
        const char* name;
        float x;
        app::TextId text;
    };
    for (Step s : {Step{ManualButton::kPrevious, -355, app::TextId::kPrevious},
                   Step{ManualButton::kNext, 355, app::TextId::kNext}}) {
        platform::Button& b = MakeButton(options, s.name, anchor::kBottom, {320, 160}, {s.x, 120},
                                         "", look::kBlack, look::kWhite, 44);
        // Next is registered with its plain text, but SetNextText changes the label to Solve on
        // the last face.
        panel.RegisterText(ChildPart(b.node(), "Label"), s.text);
        const bool next = std::string(s.name) == ManualButton::kNext;
        // Enter colours and the arrows move the focus here: only Shift+Enter steps.
        b.node().add_component<ShortcutHint>(next ? "Shift+Enter" : "");
        Node& arrow = Box(b.node(), "Arrow", {next ? 1.0f : 0.0f, 0.5f}, {40, 60},
                          {next ? -30.0f : 30.0f, 0});
        Picture(arrow, look::kWhite).raycast_target = false;
    }
    // The keys, the way on (Shift+Enter) among them, between the palette and the steps.
    Label(Box(options, ManualPart::kKeyHint, anchor::kBottom, {1040, 76}, {0, 242}), "", 30)
        .color = {0.8f, 0.8f, 0.8f, 1};
    platform::Button& clear = MakeButton(options, ManualButton::kClear, anchor::kBottom, {300, 160},
                                         {0, 120}, "", look::kDisabled, look::kBlack, 44);
    panel.RegisterText(ChildPart(clear.node(), "Label"), app::TextId::kClear);
    for (const char* name : {"TopBar", "Sizes", "Hint", ManualPart::kFaceTitle, "OptionPanel"})
        panel.layout.InColumn(ChildPart(*root, name));
    // Binding comes last, when the buttons it has to find under the root exist.
    panel.BindClicks(*root);
    return root;
}

// The texts are filled before Init, which then writes the size labels and the Next label over
// them. The layout is forced because on_disable dropped the lens, so it has to be set again even
// when the window has not changed.
void PanelManual::on_enable() {
    app::ReportUsage("manual_screen");
    FillTexts();
    if (platform::Text* more = ButtonLabel(Part(node(), ManualButton::kMore))) more->text = "4x4x4";
    enableRayColor = false;
    for (const auto& entry : kPalette)
        PaintSticker(&Part(node(), entry[0]), entry[1], preferences().ColourLetters(),
                     app::GetColor(entry[1]), 44);
    if (auto* white = Part(node(), "Toggle_Green").get_component<platform::Toggle>())
        white->set_is_on(true);
    Init(3);
    ApplyLayout(true);
    ShowFaceHint(true);
}

// Gives back the lens with the shift and zoom this screen last set, then returns the stored values
// to neutral so that a later release does not repeat the old ones.
void PanelManual::on_disable() {
    ReleaseSceneLens(runtime(), lensShift_, lensZoom_);
    lensShift_ = {0, 0};
    lensZoom_ = 1;
}

// Runs every frame but goes on only when the layout reports a change or force is set. The old lens
// is released before a new one is worked out, so a switch from landscape to portrait ends with no
// shift and a zoom of 1.
void PanelManual::ApplyLayout(bool force) {
    const platform::Rect canvas = platform::Canvas::rect_for(runtime().input().screen_size());
    if (!layout.Apply(canvas, force)) return;
    ReleaseSceneLens(runtime(), lensShift_, lensZoom_);
    lensShift_ = {0, 0};
    lensZoom_ = 1;
    if (!layout.Landscape()) return;
    // The cube, drawn in the middle of the canvas, larger in the middle of the stage.
    lensZoom_ = StageZoom(canvas);
    lensShift_ = StageShift(canvas);
    SetSceneLens(runtime(), lensShift_, lensZoom_);
}

void PanelManual::SetStep(const std::string& btn, bool active, bool forceColor) {
    SetStepButton(Resources(), Part(node(), btn), active, forceColor);
}

// The flag and the label change together because OnClick reads tonext to decide whether the button
// steps on or asks for the solve. Setting one without the other would make the button do something
// else than it says.
void PanelManual::SetNextText(bool next) {
    tonext = next;
    SetButtonLabel(Part(node(), ManualButton::kNext),
                   Text(next ? app::TextId::kNext : app::TextId::kSolve));
}

// Starts the entry over for the given order; showing the screen, the size buttons, Clear and the
// start over answer all come through here. It empties the undo history, so a caller that wants its
// change to be undoable must record it afterwards, as Clear does.
void PanelManual::Init(int order_) {
    app::ReportUsage("manual_size", std::to_string(order_));
    order = order_;
    SetStep(ManualButton::kPrevious, false);
    SetStep(ManualButton::kNext, true);
    SetNextText(true);
    manual().ManualCamera(true, order);
    manual().BuildCubeManual(order);
    // The recorded input indexes are turned into places with the current order, so steps kept from
    // another size would point at the wrong stickers.
    history_.Clear();
    focus_ = -1;
    focusMark_.Stop();
    UpdateEditButtons();
    if (platform::Text* title = TextOf(&Part(node(), "SizeTitle"))) title->text = SizeText(order);
    for (int i = 0; i < 3; ++i) {
        Node& b = Part(node(), kSizeButtons[i]);
        // With order 3 the second button (i = 1) gets the highlight and the marker, and the other
        // two get the plain form.
        if (platform::Text* label = ButtonLabel(b))
            label->text =
                FormatRich(i + 2 == order ? highlightTemplate : normalTemplate, SizeText(i + 2));
        SetShown(b, "Marker", i + 2 == order);
    }
    Recount();
    faces().ChangeState(app::EState::Idle);
}

// Shows how many stickers of each colour are still to be placed, counted afresh over all faces so
// that it cannot drift from the stored colours. On a 3x3x3 a colour used four times shows 5, an
// unused one 9, and one used ten times shows -1, which tells the user that there is one too many.
void PanelManual::Recount() {
    const int nn = order * order;
    std::map<std::string, int> counts;
    for (const auto& [name, face] : faces().Road().solveData)
        for (const auto& sticker : face.cubies) ++counts[sticker.color];
    for (const auto& entry : kPalette)
        if (platform::Text* t = TextOf(Part(node(), entry[0]).find_child("Count")))
            t->text = std::to_string(nn - counts[entry[1]]);
}

// Called every frame, so the texts are rebuilt only when the face, the order or the Next/Solve
// state differs from what was last shown. A change of language alters none of the three, which is
// why RefreshTexts forces it.
void PanelManual::ShowFaceHint(bool force) {
    const int face = faces().Road().recognitionFace;
    if (!force && face == shownFace_ && order == shownMode_ && tonext == shownNext_) return;
    shownFace_ = face;
    shownMode_ = order;
    shownNext_ = tonext;
    const auto text = [this](app::TextId id) { return Text(id); };
    if (platform::Text* title = TextOf(&Part(node(), ManualPart::kFaceTitle)))
        title->text = FaceHint(face, order, text);
    if (platform::Text* keys = TextOf(&Part(node(), ManualPart::kKeyHint)))
        keys->text =
            app::FormatComposite(Text(app::TextId::kKeysManual),
                                 {Text(tonext ? app::TextId::kNext : app::TextId::kSolve)});
}

void PanelManual::RefreshTexts() {
    Screen::RefreshTexts();
    ShowFaceHint(true);
}

void PanelManual::update(const platform::FrameTime&) {
    ApplyLayout(false);
    ShowFaceHint(false);
    // Layout and hints above are kept up to date even while colouring is off, for example behind
    // the help screen; only the taps stop here.
    if (!enableRayColor) return;
    platform::Runtime& rt = runtime();
    const platform::Input& input = rt.input();
    // A tap counts on release, and not when the pointer is over a button or bar, since that press
    // belongs to the interface and must not colour the cube behind it.
    if (!input.pointer_released_this_frame() || rt.ui().pointer_over_ui()) return;
    Node* cameraNode = manual().ScreenCamera();
    auto* camera = cameraNode ? cameraNode->get_component<platform::SceneCamera>() : nullptr;
    if (!camera) return;
    const platform::Ray ray =
        camera->screen_point_to_ray(input.pointer_position(), input.screen_size());
    if (auto hit = platform::raycast(rt.scene(), ray, -1)) OnStickerTapped(hit->node->name());
}

// Turns the name of the node that was hit into a sticker index on the face being entered. On a
// 3x3x3 with Front current, the name 23 gives 23 - 19 = 4, the centre.
void PanelManual::OnStickerTapped(const std::string& name) {
    // The ray can hit nodes that are not stickers, so names other than plain digits are dropped.
    // The empty name needs its own test because it holds no wrong character, and the limit of four
    // digits keeps atoi within range.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos ||
        name.size() > 4)
        return;
    const int face = faces().Road().recognitionFace;
    if (face < 0 || face > 5) return;
    const int i = std::atoi(name.c_str()) - FirstSticker(static_cast<cube::EFaceName>(face), order);
    // Stickers of other faces are ignored even if they can be tapped: with Front current on a
    // 3x3x3, the name 28 gives 9, one past the last index of 8.
    if (i < 0 || i >= order * order) return;
    ColourSticker(i);
}

// Paints one sticker of the current face, index counted from 0, with the chosen colour; taps and
// the confirm key both arrive here. Nothing happens until a colour has been chosen.
void PanelManual::ColourSticker(int index) {
    const int face = faces().Road().recognitionFace;
    const int input = PanelErrorPro::InputIndexOf(face, index, order);
    if (input < 0 || shadeColor.empty()) return;
    SetInputSticker(input, shadeColor, true);
    int count = 0;
    for (const auto& [n, f] : faces().Road().solveData)
        for (const auto& sticker : f.cubies) count += sticker.color == shadeColor;
    // Too many of a colour gives a warning sound, but the sticker keeps it: the tenth of one
    // colour on a 3x3x3 is stored all the same. This lets the user go on and put the surplus right
    // later.
    if (count > order * order) runtime().services().play_sound(platform::Sound::Error);
}

// The one writer for taps, keys, undo and redo. Undo and redo pass record as false, because they
// replay steps the history already has, and recording them would add new ones.
void PanelManual::SetInputSticker(int inputIndex, const std::string& letter, bool record) {
    const app::SolveRoad& road = faces().Road();
    const auto place = app::SolveRoad::PlaceOfInput(inputIndex, order);
    auto it = road.solveData.find(place.face);
    if (it == road.solveData.end() || place.index < 0 ||
        place.index >= static_cast<int>(it->second.cubies.size()))
        return;
    // The old colour must be copied before the write below, or the history would hold the new
    // colour as both before and after.
    const std::string before = it->second.cubies[static_cast<size_t>(place.index)].color;
    // A refused write leaves here, so the history, the counts and the focus mark stay as they
    // were.
    if (!faces().SetInputSticker(inputIndex, letter)) return;
    if (record) history_.Record(inputIndex, before, letter);
    Recount();
    UpdateEditButtons();
    ShowFocus();
}

// Writes back the old colour of every sticker in the step. The buttons are refreshed again after
// the loop because SetInputSticker does not reach its own refresh when a write is refused or the
// step is empty.
void PanelManual::Undo() {
    const auto changes = history_.Undo();
    for (const auto& change : changes) SetInputSticker(change.sticker, change.before, false);
    UpdateEditButtons();
    TurnToChange(changes);
}

// The mirror of Undo: the same kind of step, but with the colour after the change written instead
// of the one before.
void PanelManual::Redo() {
    const auto changes = history_.Redo();
    for (const auto& change : changes) SetInputSticker(change.sticker, change.after, false);
    UpdateEditButtons();
    TurnToChange(changes);
}

void PanelManual::TurnToChange(const std::vector<ColourHistory::Change>& changes) {
    // A step of one sticker on another face: the view turns there so the change is seen.
    // A step over many faces (a clear) leaves the view where it is.
    if (changes.empty()) return;
    const auto face = app::SolveRoad::PlaceOfInput(changes.front().sticker, order).face;
    for (const auto& change : changes)
        if (app::SolveRoad::PlaceOfInput(change.sticker, order).face != face) return;
    const int target = static_cast<int>(face);
    if (target < 0 || target > 5 || target == faces().Road().recognitionFace) return;
    // Both steps stay locked while the cube turns, so that no second move starts in between;
    // OnRotateSucceed opens them for the face that was reached.
    SetStep(ManualButton::kPrevious, false);
    SetStep(ManualButton::kNext, false);
    faces().SetCurrentFace(target);
    faces().ChangeState(app::EState::Rotation, {.turnFor = app::TurnFor::Manual});
}

void PanelManual::UpdateEditButtons() {
    ShowEditButtons(Part(node(), ManualButton::kUndo), Part(node(), ManualButton::kRedo), history_);
}

// Draws the mark anew for the current focus. Stopping comes first, so with no focus, no cube view
// or no valid face the call simply takes the old mark away.
void PanelManual::ShowFocus() {
    focusMark_.Stop();
    const int face = faces().Road().recognitionFace;
    Node* viewNode = faces().CubeViewNode();
    auto* cubeView = viewNode ? viewNode->get_component<view::CubeView>() : nullptr;
    if (!cubeView || focus_ < 0 || face < 0 || face > 5) return;
    focusMark_.Start(cubeView->cubletDict, {{static_cast<cube::EFaceName>(face), focus_, "", ""}},
                     runtime().routines(), viewNode->ref());
}

std::vector<glm::vec2> PanelManual::StickersOnScreen() {
    // Where the stickers of the face being entered are drawn, so that the arrows follow the
    // face as the view shows it, however it is turned.
    const int face = faces().Road().recognitionFace;
    const int nn = order * order;
    Node* viewNode = faces().CubeViewNode();
    auto* cubeView = viewNode ? viewNode->get_component<view::CubeView>() : nullptr;
    Node* cameraNode = manual().ScreenCamera();
    auto* camera = cameraNode ? cameraNode->get_component<platform::SceneCamera>() : nullptr;
    const std::vector<platform::NodeRef>* stickers = nullptr;
    if (cubeView) {
        auto it = cubeView->cubletDict.find(static_cast<cube::EFaceName>(face));
        if (it != cubeView->cubletDict.end()) stickers = &it->second;
    }
    std::vector<glm::vec2> positions;
    if (stickers && camera && static_cast<int>(stickers->size()) >= nn) {
        const glm::ivec2 screen = runtime().input().screen_size();
        for (int i = 0; i < nn; ++i) {
            const Node* sticker = (*stickers)[static_cast<size_t>(i)].get();
            if (!sticker) break;
            const glm::vec3 at = camera->world_to_screen_point(sticker->world_position(), screen);
            // The height is flipped so that y grows downwards, as it does in the fallback below,
            // and the arrow keys mean the same in both cases.
            positions.push_back({at.x, static_cast<float>(screen.y) - at.y});
        }
    }
    // The measured positions are used only when complete. A sticker node that has gone ends the
    // loop early, and a partial list would no longer match the sticker indexes.
    if (static_cast<int>(positions.size()) == nn) return positions;
    // No view to measure: the stored order, row by row.
    positions.clear();
    // On a 3x3x3, index 5 becomes column 2, row 1.
    for (int i = 0; i < nn; ++i)
        positions.push_back({static_cast<float>(i % order), static_cast<float>(i / order)});
    return positions;
}

// The optimal note gets the key first, then the editing keys, and what they leave goes to the
// screen. While colouring is off, editing keys go straight to the screen as well, so undo or a
// colour key cannot change stickers behind the help or the error screen.
bool PanelManual::OnKey(const platform::KeyEvent& key) {
    if (OptimalNoteTakesKey(node(), key)) return true;
    const EditKey edit = ReadEditKey(key);
    // Enter with no focused sticker is the screen's own (next face).
    if (!enableRayColor || (edit.kind == EditKey::Kind::Confirm && focus_ < 0))
        return Screen::OnKey(key);
    return ApplyEditKey(
               edit,
               {[this] { Undo(); }, [this] { Redo(); },
                [this](int colour) {
                    // A colour key selects the palette toggle instead of writing shadeColor, which
                    // OnToggleValue sets, so the palette shows what the key chose. The index is
                    // not checked here and must be one of the six palette entries.
                    if (auto* t =
                            Part(node(), kPalette[colour][0]).get_component<platform::Toggle>())
                        t->set_is_on(true);
                },
                [this](const EditKey& move) {
                    focus_ = MoveFocusOnScreen(focus_, move, StickersOnScreen());
                    ShowFocus();
                },
                [this] { ColourSticker(focus_); }}) ||
           Screen::OnKey(key);
}

// Ends a turn: the focus is dropped because its index belonged to the face just left, and the
// steps are opened for the new one. Face 0 has no Previous, and on face 5 Next becomes Solve.
void PanelManual::OnRotateSucceed() {
    const int face = faces().Road().recognitionFace;
    focus_ = -1;
    focusMark_.Stop();
    SetStep(ManualButton::kPrevious, face > 0);
    SetNextText(face != 5);
    SetStep(ManualButton::kNext, true, face == 5);
}

// Takes down what Init set up and hands over to the scan screen: the manual camera is switched
// off, the panels change places, and then the cube is built again and the device camera started.
void PanelManual::OnBack() {
    // A turn still running would call back into this screen after it has gone.
    faces().StopRotate();
    enableRayColor = false;
    manual().ManualCamera(false, 2);
    screens().ShowPanel(app::ScreenId::Manual, false);
    screens().ShowPanel(app::ScreenId::Main, true);
    faces().ChangeState(app::EState::BuildCube);
    scan().InitCamera();
}

// Runs when the solve has answered, and opens the steps that OnClick had locked. Previous can be
// opened without a test because Solve is offered only on the last face. On failure, colouring is
// switched off while the error screen is up.
void PanelManual::SolveAnswered(bool ok) {
    SetStep(ManualButton::kPrevious, true);
    SetStep(ManualButton::kNext, true, true);
    if (ok) return;
    enableRayColor = false;
    app::ReportUsage("solve_failed", app::ScreenName(app::ScreenId::Manual));
    if (PanelErrorPro* error = FindScreen<PanelErrorPro>(app::ScreenId::ErrorPro))
        error->Show(true, [this](ErrorAnswer answer, int face) {
            switch (answer) {
                case ErrorAnswer::TryAgain:
                // There is no camera on this screen, so scanning a face again means the same as
                // trying again: going back to that face to recolour it.
                case ErrorAnswer::RescanFace:
                    app::ReportUsage("manual_recolor");
                    ReturnToFace(face);
                    break;
                case ErrorAnswer::StartOver:
                    app::ReportUsage("manual_start_over");
                    // Colouring was switched off above and Init does not switch it on, so it has
                    // to be done here.
                    enableRayColor = true;
                    Init(order);
                    break;
                case ErrorAnswer::Camera:
                    app::ReportUsage("manual_to_camera");
                    OnBack();
                    break;
                case ErrorAnswer::Solved:
                    break;
            }
        });
}

// Goes back to entering colours after a failed solve, with the stickers kept. The steps stay
// locked until the turn to the face ends in OnRotateSucceed.
void PanelManual::ReturnToFace(int face) {
    enableRayColor = true;
    SetStep(ManualButton::kPrevious, false);
    SetStep(ManualButton::kNext, false);
    faces().SetCurrentFace(face);  // a face outside 0..5 keeps the current one
    Recount();                     // the error screen may have changed stickers
    faces().ChangeState(app::EState::Rotation, {.turnFor = app::TurnFor::Manual});
}

void PanelManual::OnClick(const std::string& btn) {
    const app::SolveRoad& road = faces().Road();
    if (btn == ManualButton::kCube2 || btn == ManualButton::kCube3) {
        Init(btn == ManualButton::kCube2 ? 2 : 3);
    } else if (btn == ManualButton::kMore) {
        app::ReportUsage("manual_more");
        Init(4);
    } else if (btn == ManualButton::kClear) {
        app::ReportUsage("manual_clear");
        // Every sticker as it was, so that one undo brings them all back.
        auto colourAt = [&road, this](int inputIndex) {
            const auto place = app::SolveRoad::PlaceOfInput(inputIndex, order);
            auto it = road.solveData.find(place.face);
            if (it == road.solveData.end() || place.index < 0 ||
                place.index >= static_cast<int>(it->second.cubies.size()))
                return std::string();
            return it->second.cubies[static_cast<size_t>(place.index)].color;
        };
        std::vector<std::string> before;
        // On a 3x3x3 this keeps 54 colours. They must be read before the clear, which wipes them.
        for (int i = 0; i < 6 * order * order; ++i) before.push_back(colourAt(i));
        faces().ClearFaceColours();
        // Init empties the history, so the recording has to follow it; recorded earlier, the clear
        // could not be undone. The order stays the same, so the saved indexes still fit.
        Init(order);
        for (int i = 0; i < static_cast<int>(before.size()); ++i)
            history_.Record(i, before[static_cast<size_t>(i)], colourAt(i), true);
        UpdateEditButtons();
    } else if (btn == ManualButton::kNext) {
        SetStep(ManualButton::kPrevious, false);
        SetStep(ManualButton::kNext, false);
        // Reports the order and the face counted from 1: leaving the second face of a 3x3x3 gives
        // 3/2.
        app::ReportUsage("manual_next",
                         std::to_string(order) + "/" + std::to_string(road.recognitionFace + 1));
        if (tonext) {
            if (road.recognitionFace >= 5) return;
            faces().SetCurrentFace(road.recognitionFace + 1);
            faces().ChangeState(app::EState::Rotation, {.turnFor = app::TurnFor::Manual});
        } else {
            app::ReportUsage("solve_request", app::ScreenName(app::ScreenId::Manual));
            // The steps were locked above, and both ways out open them again: an answer through
            // SolveAnswered, and a return without one through the second callback.
            RequestSolve(
                {faces(), runtime(), &screens(), texts()}, node(), app::SolveOrigin::Manual,
                [this](bool ok) { SolveAnswered(ok); },
                [this] {  // back to the cube as it was
                    SetStep(ManualButton::kPrevious, true);
                    SetStep(ManualButton::kNext, true, true);
                });
        }
    } else if (btn == ManualButton::kPrevious) {
        if (road.recognitionFace <= 0) return;
        SetStep(ManualButton::kPrevious, false);
        SetStep(ManualButton::kNext, false);
        faces().SetCurrentFace(road.recognitionFace - 1);
        faces().ChangeState(app::EState::Rotation, {.turnFor = app::TurnFor::Manual});
    } else if (btn == ManualButton::kHelp) {
        enableRayColor = false;
        app::ReportUsage("help_open", app::ScreenName(app::ScreenId::Manual));
        if (PanelHelp* help = FindScreen<PanelHelp>(app::ScreenId::Help)) {
            // Handed over before the help is shown, so that closing it can switch colouring back
            // on.
            help->action = [this] { enableRayColor = true; };
            screens().ShowPanel(app::ScreenId::Help, true);
        }
    } else if (btn == ManualButton::kUndo) {
        Undo();
    } else if (btn == ManualButton::kRedo) {
        Redo();
    } else if (btn == ManualButton::kBack) {
        app::ReportUsage("manual_back");
        screens().LoadPanel([this] { OnBack(); });
    }
}

void PanelManual::OnToggleValue(platform::Toggle& tog) {
    // Choosing a colour also switches the previous toggle of the group off. That report is
    // skipped, or it could put the old colour back.
    if (!tog.is_on()) return;
    for (const auto& entry : kPalette)
        if (tog.node().name() == entry[0]) shadeColor = entry[1];
}

}  // namespace ui
