/*
 * Builds the scan screen as a named node tree in portrait coordinates and runs it from finding a
 * cube, through its six faces, to the request for a solution. The methods find the nodes again by
 * name, so builders and methods must agree on the names. Presses go out through OnClick as state
 * changes of faces(), and the On...Succeed methods set the buttons to match the results.
 * recogColor tells whether a cube has been found, tonext whether Next moves on or solves. Init
 * resets this state, while ResumeCorrection enters with six faces already read. Each frame also
 * refits the layout, hints and small cube view.
 */
#include "ui/panel_main.h"

#include <algorithm>
#include <cmath>

#include "app/launcher/i_cube_view.h"
#include "app/launcher/usage.h"
#include "app/text_ids.h"
#include "app/util/palette.h"
#include "platform/rect_transform.h"
#include "platform/scene_camera.h"
#include "ui/check_grid.h"
#include "ui/no_camera_offer.h"
#include "ui/panel_error_screen.h"
#include "ui/panel_help.h"
#include "ui/panel_manual.h"
#include "ui/panel_settings.h"
#include "ui/rich_text_format.h"
#include "ui/scan_hints.h"
#include "ui/solve_request.h"
#include "ui/tooltips.h"
#include "ui/ui_kit.h"

namespace ui {
namespace {

using platform::Channel;
using platform::Node;

// Menu and Back are built on the same spot, and so are the two tabs and SizeLabel in the middle.
// ChangeUI decides which of them show, so they must not be made visible independently of it. The
// tab words given here are placeholders that UISelect replaces with the texts of the current
// language.
void BuildTopBar(Node& root, Screen&) {
    Node& bar = Box(root, "TopBar", anchor::kTop, {1080, 180}, {0, -90});
    Picture(bar, look::kBar);
    MakeButton(bar, MainButton::kMenu, {0, 0.5f}, {150, 150}, {95, 0}, "=", look::kClear,
               look::kWhite, 70);
    MakeButton(bar, MainButton::kBack, {0, 0.5f}, {150, 150}, {95, 0}, "<", look::kClear,
               look::kWhite, 70);
    MakeButton(bar, MainButton::kManual, anchor::kCentre, {300, 150}, {-160, 0}, "Manual",
               look::kClear, look::kWhite, 46);
    MakeButton(bar, MainButton::kScan, anchor::kCentre, {300, 150}, {160, 0}, "Scan", look::kClear,
               look::kWhite, 46);
    Label(Box(bar, "SizeLabel", anchor::kCentre, {500, 150}), "", 56);
    MakeButton(bar, MainButton::kHelp, {1, 0.5f}, {150, 150}, {-95, 0}, "?", look::kClear,
               look::kWhite, 64);
}

// The hint and tip boxes get their portrait places here, and SizeHints writes their heights and
// vertical places again on each layout change. A change to these numbers therefore has to be made
// in both functions.
void BuildCameraArea(Node& root, Screen& screen, std::function<void(Node&, app::TextId)> textId) {
    // Backdrops under the hints keep them readable on any camera picture.
    Picture(Box(root, "HintBackdrop", anchor::kTop, {1040, 110}, {0, -250}), {0, 0, 0, 0.6f})
        .raycast_target = false;
    Picture(Box(root, "TipsBackdrop", anchor::kTop, {1040, 190}, {0, -395}), {0, 0, 0, 0.6f})
        .raycast_target = false;
    Node& hint = Box(root, "Hint", anchor::kTop, {1000, 110}, {0, -250});
    Label(hint, "", 40);
    textId(hint, app::TextId::kScanHoldFace);
    Node& tips = Box(root, "Tips", anchor::kTop, {1000, 180}, {0, -390});
    const app::TextId tipIds[] = {app::TextId::kScanKeepStill, app::TextId::kScanWhiteFirst,
                                  app::TextId::kScanTurnCube};
    // The three tips sit at -30, -90 and -150 inside a box 180 high, which gives each a row of 60
    // with 4 units of air.
    for (int i = 0; i < 3; ++i) {
        Node& tip = Box(tips, "Tip" + std::to_string(i + 1), anchor::kTop, {1000, 56},
                        {0, -30.0f - 60.0f * static_cast<float>(i)});
        Label(tip, "", 32, {0.95f, 0.95f, 0.95f, 1});
        textId(tip, tipIds[i]);
    }
    Node& frame = Box(root, "CameraFrame", anchor::kCentre, {880, 880}, {0, 60});
    Picture(frame, {1, 1, 1, 0.12f}).raycast_target = false;
    Node& line = Box(frame, "ScanLine", anchor::kTop, {860, 10}, {0, -20});
    Picture(line, look::kAccent).raycast_target = false;
    Node& scanPicture = Fill(frame, "ScanPicture");
    // The low bit of c picks left or right and the high bit bottom or top. For c = 2 the anchor is
    // (0, 1) and the offset (45, -45): half the mark's size inwards, so that the mark lies flush
    // in the top left corner.
    for (int c = 0; c < 4; ++c) {
        const glm::vec2 corner{c % 2 ? 1.0f : 0.0f, c / 2 ? 1.0f : 0.0f};
        Node& mark = Box(scanPicture, "Corner" + std::to_string(c + 1), corner, {90, 90},
                         {c % 2 ? -45.0f : 45.0f, c / 2 ? -45.0f : 45.0f});
        Picture(mark, {1, 1, 1, 0.8f}).raycast_target = false;
    }
    Node& marker = Box(frame, "ScanMarker", anchor::kCentre, {120, 120});
    Picture(marker, {1, 1, 1, 0.5f}).raycast_target = false;
    // The three size labels lie exactly on top of each other; ShowSizePicture keeps at most one of
    // them active.
    for (int n = 2; n <= 4; ++n) {
        const std::string size =
            std::to_string(n) + "x" + std::to_string(n) + "x" + std::to_string(n);
        Node& widget =
            Box(frame, "widgetCube" + std::to_string(n), anchor::kTopRight, {220, 90}, {-120, -55});
        Picture(widget, {0, 0, 0, 0.6f}).raycast_target = false;
        Label(Fill(widget, "Label"), size, 44);
    }
    (void)screen;
}

void BuildBottomBar(Node& root, std::function<void(Node&, app::TextId)> textId) {
    Node& bar = Box(root, "BottomBar", anchor::kBottom, {1080, 300}, {0, 150});
    Picture(bar, look::kBar);
    struct StepButton {
        const char* name;
        float x;
        app::TextId text;
    };
    for (StepButton b : {StepButton{MainButton::kPrevious, -355, app::TextId::kPrevious},
                         StepButton{MainButton::kCheck, 0, app::TextId::kCheckColours},
                         StepButton{MainButton::kNext, 355, app::TextId::kNext}}) {
        platform::Button& button = MakeButton(bar, b.name, anchor::kCentre, {320, 170}, {b.x, 0},
                                              "", look::kBlack, look::kWhite, 44);
        textId(ChildPart(button.node(), "Label"), b.text);
        // The names are compared as strings because comparing the bare pointers would test
        // addresses, not text. Check gets neither arrow nor shortcut hint.
        if (std::string(b.name) != MainButton::kCheck) {
            const bool next = std::string(b.name) == MainButton::kNext;
            button.node().add_component<ShortcutHint>(next ? "Enter" : "");  // no arrows here
            Node& arrow = Box(button.node(), "Arrow", {next ? 1.0f : 0.0f, 0.5f}, {40, 60},
                              {next ? -30.0f : 30.0f, 0});
            Picture(arrow, look::kWhite).raycast_target = false;
        }
    }
}

// Both parts fill the same panel, with the offer for a missing camera built into it as well.
// InitCamera and OnInitCamera switch between them, and must hide the others whenever they show
// one.
void BuildPermissionPanel(Node& root, std::function<void(Node&, app::TextId)> textId) {
    Node& panel = Box(root, "PermissionPanel", anchor::kCentre, {960, 720}, {0, 60});
    Picture(panel, look::kPanel);
    struct Part {
        const char* name;
        app::TextId title, body, button;
        const char* buttonName;
    };
    for (Part p :
         {Part{"AllowPart", app::TextId::kCameraAccess, app::TextId::kCameraNeeded,
               app::TextId::kAllowAccess, MainButton::kAllow},
          Part{"SettingsPart", app::TextId::kCameraTurnedOff, app::TextId::kCameraOpenSettingsHint,
               app::TextId::kOpenSettings, MainButton::kOpenSettings}}) {
        Node& part = Fill(panel, p.name);
        Node& title = Box(part, "Title", anchor::kTop, {900, 110}, {0, -90});
        Label(title, "", 54);
        textId(title, p.title);
        Node& body = Box(part, "Body", anchor::kCentre, {900, 260}, {0, 40});
        Label(body, "", 40);
        textId(body, p.body);
        platform::Button& button = MakeButton(part, p.buttonName, anchor::kBottom, {560, 150},
                                              {0, 120}, "", look::kAccent);
        textId(ChildPart(button.node(), "Label"), p.button);
    }
    BuildNoCameraOffer(panel, textId);
}

// Moves a node vertically and can switch it on or off in the same clip. With hideAtEnd the node
// stays active until the last key, so that the slide out can be seen; with showAtStart a hidden
// node needs no separate call before the clip is played.
platform::AnimationClip Slide(const std::string& name, const std::string& path, float from,
                              float to, bool showAtStart, bool hideAtEnd, float length = 0.3f) {
    std::vector<platform::Track> tracks = {
        Keys(path, Channel::AnchoredY, {{0, from}, {length, to}})};
    if (showAtStart) tracks.push_back(Keys(path, Channel::Active, {{0, 1}}));
    if (hideAtEnd) tracks.push_back(Keys(path, Channel::Active, {{0, 1}, {length, 0}}));
    return Clip(name, length, std::move(tracks));
}

}  // namespace

// The returned tree owns the panel. The text callback holds a reference to that panel, which stays
// valid after the return because the component belongs to the root node and not to this function.
std::unique_ptr<Node> BuildPanelMain(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Main));
    root->add_component<platform::RectTransform>().set_stretch();
    PanelMain& panel =
        root->add_component<PanelMain>(host.screens, host.faces, host.scan, host.settingsPage,
                                       host.cameras, host.texts, host.runtime);
    auto textId = [&panel](Node& node, app::TextId id) { panel.RegisterText(node, id); };
    BuildTopBar(*root, panel);
    BuildCameraArea(*root, panel, textId);
    BuildBottomBar(*root, textId);
    CheckGrid::Build(*root, host.faces, host.scan, host.preferences, host.runtime, textId);
    BuildPermissionPanel(*root, textId);
    HoldCubeNote::Build(*root, textId);  // over everything else

    auto& animator = root->add_component<platform::Animator>();
    // The scan line runs from -20 to -860 in one second and is back at -20 after two. Equal first
    // and last values let the loop repeat without a jump.
    animator.add_clip(Clip(
        "AnimLine", 2.0f,
        {Keys("CameraFrame/ScanLine", Channel::AnchoredY, {{0, -20}, {1, -860}, {2, -20}})}, true));
    // The bar is 300 high and anchored at the bottom, so its centre at -150 puts it wholly below
    // the edge and at 150 flush with it. This clip is also what makes the bar visible after Init
    // has hidden it.
    animator.add_clip(Slide("AnimBottomIn", "BottomBar", -150, 150, true, false));
    animator.add_clip(
        Clip("AnimScan", 0.4f, {Keys("CameraFrame", Channel::Alpha, {{0, 0.6f}, {0.4f, 0.12f}})}));
    animator.add_clip(Slide("AnimCheckIn", "CheckArea", -600, 600, true, false));
    animator.add_clip(Slide("AnimCheckOut", "CheckArea", 600, -600, false, true));
    for (const char* name :
         {"TopBar", "HintBackdrop", "TipsBackdrop", "Hint", "Tips", "BottomBar", "CheckArea"})
        panel.layout.InColumn(ChildPart(*root, name));
    // The size and place repeat those the builders gave these two nodes, so a change there belongs
    // here too.
    panel.layout.InStage(ChildPart(*root, "CameraFrame"), {880, 880}, {0, 60});
    panel.layout.InStage(ChildPart(*root, "PermissionPanel"), {960, 720}, {0, 60});
    panel.BindClicks(*root);
    return root;
}

// The area stays active until the end of AnimCheckOut, so the grid still counts as open while it
// slides away.
bool PanelMain::CheckOpen() const {
    Node* area = node().find_child("CheckArea");
    return area && area->active_self();
}

// The texts are filled and the layout forced before either start runs, since both starts then
// change labels and visibility on top of them. The correction flag is cleared first, so it serves
// for one showing and the next one begins a new scan.
void PanelMain::on_enable() {
    FillTexts();
    ApplyLayout(true);
    if (correctOnEnable) {
        correctOnEnable = false;
        ResumeCorrection();
    } else {
        Init();
    }
}

// Undoes what this screen changed outside its own tree: the lens of the scene camera, the place of
// the camera picture and the shade behind the column. Without this the next screen would inherit
// them.
void PanelMain::on_disable() {
    ReleaseMiniCube();
    PlacePicture(0);
    ShadeColumn(false);
}

// Runs each frame, so the work below the early return is done just when the layout reports that it
// was applied; force is for a screen that has only now been enabled.
void PanelMain::ApplyLayout(bool force) {
    const platform::Rect canvas = platform::Canvas::rect_for(runtime().input().screen_size());
    if (!layout.Apply(canvas, force)) return;
    // The picture is centred on the stage instead of the whole canvas. With a stage centre at 500
    // on a canvas centred at 800 it moves by -300; without a column it goes back to 0.
    PlacePicture(layout.Landscape() ? StageRect(canvas).center().x - canvas.center().x : 0.0f);
    ShadeColumn(layout.Landscape());
    SizeHints(layout.Landscape());
}

// A wide window's canvas is scaled to its height, which makes the portrait design's hints
// tiny on a phone held sideways (8 and 6.5 CSS pixels): in the column they are set larger,
// on two lines each, and the small cube view takes the room left under them.
void PanelMain::SizeHints(bool landscape) {
    struct Sizes {
        float hintFont, hintHeight, tipFont, tipHeight;
    };
    // Portrait gives the builder's own places: the hint's centre at -195 - 55 = -250, the tips'
    // top at -300, their height 180 and their centre at -390. Landscape gives a hint centre of
    // -275, a tips' top of -355, a height of 450 and a centre of -580.
    const Sizes z = landscape ? Sizes{64, 160, 60, 150} : Sizes{40, 110, 32, 60};
    const float hintY = -195 - z.hintHeight / 2;
    const float tipsTop = -195 - z.hintHeight + (landscape ? 0 : 5);
    const float tipsHeight = 3 * z.tipHeight;
    // Changes the height and vertical place alone, leaving width and horizontal place to the
    // layout.
    const auto place = [](Node& n, float height, float y) {
        if (auto* rect = n.get_component<platform::RectTransform>()) {
            rect->size_delta.y = height;
            rect->anchored_position.y = y;
        }
    };
    place(Part(node(), "Hint"), z.hintHeight, hintY);
    place(Part(node(), "HintBackdrop"), z.hintHeight, hintY);
    place(Part(node(), "Tips"), tipsHeight, tipsTop - tipsHeight / 2);
    // The backdrop is 10 units taller than the tips and its centre 5 lower, so both top edges
    // agree and the extra room lies below the last line.
    place(Part(node(), "TipsBackdrop"), tipsHeight + 10, tipsTop - tipsHeight / 2 - 5);
    if (platform::Text* hint = TextOf(&Part(node(), "Hint"))) hint->font_size = z.hintFont;
    for (int i = 0; i < 3; ++i) {
        Node& tip = Part(node(), "Tip" + std::to_string(i + 1));
        // The rows follow from the tip height: -30, -90 and -150 in portrait, -75, -225 and -375
        // in landscape. The 4 units taken off the height keep neighbouring boxes apart.
        place(tip, z.tipHeight - 4, -z.tipHeight / 2 - z.tipHeight * static_cast<float>(i));
        if (platform::Text* text = TextOf(&tip)) text->font_size = z.tipFont;
    }
}

void PanelMain::ShadeColumn(bool shown) {
    // Behind the scene, so that the small cube view shows over it: on the camera picture's
    // canvas, over the picture.
    platform::Node* canvas = runtime().scene().root().find("PreviewCanvas");
    if (!canvas) return;
    platform::Node* shade = canvas->find_child("ColumnShade");
    // Hiding a shade that was not yet made has nothing to do, so portrait windows do not create
    // the node. Once made it is kept and switched on and off.
    if (!shade && !shown) return;
    if (!shade) {
        shade = &Box(*canvas, "ColumnShade", {1, 0.5f}, {kColumnWidth, 0}, {-kColumnWidth / 2, 0});
        // Anchors at 0 and 1 with a height of 0 stretch the shade over the full canvas height. Its
        // centre lies half a column left of the right edge, so its own right edge meets the
        // canvas's.
        auto* rect = shade->get_component<platform::RectTransform>();
        rect->anchor_min.y = 0;
        rect->anchor_max.y = 1;
        Picture(*shade, look::kBar).raycast_target = false;
    }
    shade->set_active(shown);
}

// The picture is not part of this screen's tree and is looked up from the scene root; while there
// is none, the call does nothing.
void PanelMain::PlacePicture(float x) {
    platform::Node* picture = runtime().scene().root().find("CameraImage");
    if (auto* rect = picture ? picture->get_component<platform::RectTransform>() : nullptr)
        rect->anchored_position.x = x;
}

// The layout comes first because the spot for the small cube is measured from the nodes it places.
// As soon as the camera frame is hidden, the scene camera is given back.
void PanelMain::update(const platform::FrameTime&) {
    ApplyLayout(false);
    const bool scanning =
        node().find("CameraFrame") && Part(node(), "CameraFrame").active_in_scene();
    UpdateFaceHint();
    if (scanning)
        PlaceMiniCube();
    else
        ReleaseMiniCube();
}

void PanelMain::UpdateFaceHint() {
    platform::Node* tip = node().find("Tip2");
    platform::Text* text = TextOf(tip);
    if (!text) return;
    app::ICubeView* solver = faces().cubeView();
    // Size 0 stands for no cube found yet; an order left over in the cube view must not reach the
    // hint before recogColor is set.
    const int size = recogColor && solver ? solver->order() : 0;
    text->text =
        FaceHint(faces().Road().recognitionFace, size, [this](app::TextId id) { return Text(id); });
    // A scan that finds no face for a while says what to change in place of the main hint.
    const std::optional<app::TextId> problem = scan().ScanProblemText();
    const char centre = scan().ScanProblemCentre();
    const std::pair<std::optional<app::TextId>, char> shown{problem, centre};
    // The hint is rewritten only when the problem or its centre changes, since the same problem
    // with another centre needs another text. The shown pair is stored only after the text was
    // written, so a missing node leads to another try in the next frame.
    if (shown != shownProblem_)
        if (platform::Text* main = TextOf(node().find("Hint"))) {
            main->text = problem ? ProblemHint(*problem, centre, faces().Road().recognitionFace,
                                               [this](app::TextId id) { return Text(id); })
                                 : Text(app::TextId::kScanHoldFace);
            shownProblem_ = shown;
        }
}

// Aims the scene camera so that the cube appears in the free spot of this screen, without moving
// the cube itself. It is worked out anew each frame, which follows window changes and movements of
// the view.
void PanelMain::PlaceMiniCube() {
    platform::Node* view = faces().CubeViewNode();
    if (!view || !view->active_in_scene()) return;
    const glm::ivec2 screen = runtime().input().screen_size();
    const platform::Rect canvas = platform::Canvas::rect_for(screen);
    const auto frame = platform::canvas_rect(Part(node(), "CameraFrame"), screen);
    const auto bar = platform::canvas_rect(Part(node(), "BottomBar"), screen);
    const auto tips = platform::canvas_rect(Part(node(), "TipsBackdrop"), screen);
    if (!frame || !tips) return;
    const float barTop = bar ? bar->max().y : 330.0f;
    const platform::Rect spot = layout.Landscape()
                                    ? MiniCubeSpotInColumn(ColumnRect(canvas), barTop, tips->min.y)
                                    : MiniCubeSpot(canvas, *frame, barTop);
    // A spot with no height has no room for the cube and would also put a zero divisor into the
    // angle below.
    if (spot.size.y <= 0) return;
    for (platform::SceneCamera* camera :
         runtime().scene().root().find_components<platform::SceneCamera>(true)) {
        if (!camera->draws_meshes || !camera->node().active_in_scene()) continue;
        // The angle is saved on the first placement alone. On later frames the camera already
        // holds the placed angle, and saving that would lose the one to go back to.
        if (!miniCubePlaced_) savedFov_ = camera->field_of_view;
        // The cube's bounding sphere (radius about 0.9 of its side) fills the spot's height.
        const glm::vec3 local = glm::inverse(camera->node().world_rotation()) *
                                (view->world_position() - camera->node().world_position());
        const float side = 3.0f * std::max(view->local_scale().x, 0.01f);
        // The screen is 2 device units high, so half the spot is its share of the canvas: 480 of
        // 1920 gives 0.25.
        const float half = spot.size.y / canvas.size.y;  // the spot's half height, device units
        // The angle is chosen so that the sphere's radius over its distance, divided by the
        // tangent of half the angle, equals the spot's half height. A side of 3 at distance 10 has
        // radius 2.7, so 0.27 / 0.25 = 1.08 and the angle is about 94.4 degrees. The floor of 0.1
        // keeps a cube at or behind the camera from giving a zero or negative divisor.
        const float fov = 2 * glm::degrees(std::atan(0.9f * side / std::max(local.z, 0.1f) / half));
        // The clamped value is stored as well, because ReleaseMiniCube recognises its own
        // placement by this exact number.
        camera->field_of_view = placedFov_ = std::clamp(fov, 20.0f, 150.0f);
        // The old shift has to go before the cube's screen point is measured, or last frame's
        // correction would be counted in the new one.
        camera->lens_shift = {0, 0};
        camera->lens_zoom = 1;
        const glm::vec3 at = camera->world_to_screen_point(view->world_position(), screen);
        const glm::vec2 target = platform::canvas_to_screen(spot.center(), screen);
        // Pixels become device units, which span 2 over the screen: 270 pixels on a width of 1080
        // are a shift of 0.5.
        camera->lens_shift = (target - glm::vec2(at)) * 2.0f / glm::vec2(screen);
    }
    miniCubePlaced_ = true;
}

// Safe to repeat, as update calls it on each frame without a camera frame; the flag lets just the
// first call after a placement do the work.
void PanelMain::ReleaseMiniCube() {
    if (!miniCubePlaced_) return;
    miniCubePlaced_ = false;
    for (platform::SceneCamera* camera :
         runtime().scene().root().find_components<platform::SceneCamera>(true))
        if (camera->draws_meshes && camera->field_of_view == placedFov_) {
            // Still as placed here (no other view has placed the camera since): put it back.
            camera->lens_shift = {0, 0};
            camera->field_of_view = savedFov_;
        }
}

// The order decides who gets a key: the notes lying over the screen, then the grid, and the
// general shortcuts last. A handler that returns true keeps the key from those after it.
bool PanelMain::OnKey(const platform::KeyEvent& key) {
    if (OptimalNoteTakesKey(node(), key)) return true;
    // The note over the screen takes every key; Enter and Esc close it.
    if (HoldCubeNote::Shown(node())) {
        // With Ctrl or Alt held the key is still swallowed but leaves the note open. Closing goes
        // through OnClick, so keyboard and button take the same path.
        if (!key.mods.ctrl && !key.mods.alt &&
            (key.key == platform::Key::Enter || key.key == platform::Key::Escape))
            OnClick(HoldNotePart::kOk);
        return true;
    }
    if (CheckGrid* grid = Part(node(), "CheckArea").get_component<CheckGrid>())
        if (grid->OnKey(key)) return true;
    return Screen::OnKey(key);
}

void PanelMain::ReturnToFace(int face, bool check) {
    faces().SetCurrentFace(face);  // a face outside 0..5 keeps the current one
    // The face is read back from Road() instead of taken from the argument, which may be out of
    // range: with -1 the current face is scanned again. With check set, the colours read before
    // are kept for the grid.
    if (!check) faces().RescanFace(faces().Road().recognitionFace);
    ResumeCorrection(check);
}

// Takes the place of Init when a cube is already known. It needs a cube view and all six faces;
// with five, say, it falls back to a new scan.
void PanelMain::ResumeCorrection(bool openCheck) {
    app::ICubeView* solver = faces().cubeView();
    if (!solver || faces().Road().solveData.size() != 6) {
        Init();  // nothing to correct
        return;
    }
    recogColor = true;
    // Timers from an earlier start must not fire into the resumed screen, where they could show an
    // old size or open the grid for a request that no longer holds.
    sizeRoutine_.stop();
    beginRoutine_.stop();
    for (const char* name :
         {"CheckArea", "ScanLine", "ScanPicture", "ScanMarker", "PermissionPanel"})
        SetShown(node(), name, false);
    if (auto* animator = node().get_component<platform::Animator>()) animator->stop("AnimLine");
    PlayClip(node(), "AnimBottomIn");
    // Both step buttons stay off during the turn started below; OnRotateSucceed sets them to suit
    // the face reached.
    SetStep(MainButton::kPrevious, false);
    SetStep(MainButton::kNext, false);
    SetStep(MainButton::kCheck, true);
    SetNextText(true);
    const int order = solver->order();
    const std::string size = std::to_string(order);
    ChangeUI(size + "x" + size + "x" + size);
    UISelect(true);
    ShowSizePicture(order);
    scan().ResumeMain();
    faces().ChangeState(app::EState::Rotation, {.turnFor = app::TurnFor::Scan});
    if (!openCheck) return;  // the face is scanned again
    // The grid opens once the view shows the face.
    beginRoutine_ =
        runtime().routines().start(platform::wait_until([this] { return !faces().Rotating(); },
                                                        10.0f, [this] { OpenCheck(); }),
                                   node().ref());
}

void PanelMain::SetStep(const std::string& btn, bool active, bool forceColor) {
    SetStepButton(Resources(), Part(node(), btn), active, forceColor);
}

// Label and action change together here: OnClick reads tonext to choose between the next face and
// the solution, so setting one without the other would make the button lie.
void PanelMain::SetNextText(bool next) {
    tonext = next;
    SetButtonLabel(Part(node(), MainButton::kNext),
                   Text(next ? app::TextId::kNext : app::TextId::kSolve));
}

// An empty text means that no cube has been found: the tabs show and Back is hidden. With a text
// such as "3x3x3" it is the other way round, and the size takes the place of the tabs.
void PanelMain::ChangeUI(const std::string& cubeText) {
    const bool found = !cubeText.empty();
    for (const char* name : {MainButton::kManual, MainButton::kScan})
        SetShown(node(), name, !found);
    // The menu stays in reach: at the left before a cube is found, beside help once the back
    // button takes its place.
    if (auto* menu = Part(node(), MainButton::kMenu).get_component<platform::RectTransform>()) {
        // Help covers -170 to -20 from the right edge. The menu, 150 wide and centred at -245,
        // covers -320 to -170 and so ends exactly where help begins.
        menu->anchor_min = menu->anchor_max = found ? glm::vec2(1, 0.5f) : glm::vec2(0, 0.5f);
        menu->anchored_position = found ? glm::vec2(-245, 0) : glm::vec2(95, 0);
    }
    SetShown(node(), MainButton::kMenu, true);
    SetShown(node(), MainButton::kBack, found);
    SetShown(node(), "SizeLabel", found);
    if (platform::Text* label = TextOf(&Part(node(), "SizeLabel"))) label->text = cubeText;
}

// The tab labels are built from a template and the chosen tab, so they are made again from the
// remembered choice after the registered texts have been refilled.
void PanelMain::RefreshTexts() {
    Screen::RefreshTexts();
    UISelect(scanSelected_);
}

void PanelMain::UISelect(bool scan) {
    scanSelected_ = scan;
    if (platform::Text* manual = ButtonLabel(Part(node(), MainButton::kManual)))
        manual->text =
            FormatRich(scan ? normalTemplate : linkTemplate, Text(app::TextId::kTabManual));
    if (platform::Text* scanLabel = ButtonLabel(Part(node(), MainButton::kScan)))
        scanLabel->text =
            FormatRich(scan ? linkTemplate : normalTemplate, Text(app::TextId::kTabScan));
}

// Indexes count from 0 and the cell names from 1, so index 5 colours the cell ending in 6. Sixteen
// cells are enough for a 4x4 face; an index outside them is ignored.
void PanelMain::ShadeColor(int index, const std::string& c) {
    if (index < 0 || index >= 16) return;
    if (platform::Image* cell =
            PictureOf(&Part(node(), MainButton::kFace + std::to_string(index + 1))))
        cell->color = app::GetColor(c);
}

// The start state without a cube. recogColor is cleared first because the hints and OpenCheck
// depend on it, and the bottom bar stays hidden until a found cube slides it in.
void PanelMain::Init() {
    recogColor = false;
    SetStep(MainButton::kPrevious, false);
    SetStep(MainButton::kNext, false);
    SetStep(MainButton::kCheck, true);
    SetNextText(true);
    for (const char* name : {"CheckArea", "ScanLine", "widgetCube2", "widgetCube3", "widgetCube4",
                             "ScanMarker", "BottomBar", "ScanPicture", "PermissionPanel"})
        SetShown(node(), name, false);
    if (platform::Text* hint = TextOf(&Part(node(), "Hint"))) hint->color = look::kWhite;
    // Both timers are stopped before a new one starts, so a repeated Init leaves one pending start
    // of the scan line and no late size label.
    sizeRoutine_.stop();
    beginRoutine_.stop();
    // The scanning line starts only while no cube has been found yet.
    beginRoutine_ = After(node(), 1.5f, [this] {
        if (!recogColor) OnBuildCubeBegin();
    });
    scan().EnterMain();
    ChangeUI("");
    UISelect(true);
}

void PanelMain::OnBuildCubeBegin() {
    SetShown(node(), "ScanPicture", true);
    SetShown(node(), "ScanLine", true);
    PlayClip(node(), "AnimLine");
}

// The state while the camera has not answered: the frame and the request for access show together,
// and the two other parts are hidden. OnInitCamera then replaces it.
void PanelMain::InitCamera() {
    SetShown(node(), "Hint", true);
    SetShown(node(), "CameraFrame", true);
    SetShown(node(), "PermissionPanel", true);
    SetShown(node(), "AllowPart", true);
    SetShown(node(), "SettingsPart", false);
    SetShown(node(), "NoCameraPart", false);
}

void PanelMain::OnInitCamera(bool ok, platform::CameraError error) {
    SetShown(node(), "CameraFrame", ok);
    SetShown(node(), "Hint", ok);
    if (ok) {
        SetShown(node(), "PermissionPanel", false);
        app::ReportUsage("camera_started");
        // The note comes up by itself only while the stored flag is 0, and not a second time if it
        // is already open when the camera starts again.
        if (runtime().settings().get_int(HoldNotePart::kSeenKey) == 0 &&
            !HoldCubeNote::Shown(node())) {
            app::ReportUsage("hold_note");
            hold_.Show(node(), runtime());
        }
    } else {
        SetShown(node(), "PermissionPanel", true);
        SetShown(node(), "AllowPart", false);
        // Turned off by the user, the settings can turn it on; else there is none to use.
        const bool refused = error == platform::CameraError::Permission;
        SetShown(node(), "SettingsPart", refused);
        if (refused)
            SetShown(node(), "NoCameraPart", false);
        else
            NoCameraOffer::Show(node(), error, cameras(),
                                [this](app::TextId id) { return Text(id); });
    }
}

void PanelMain::OnScanSucceed() {
    runtime().services().play_sound(platform::Sound::Click);
    runtime().services().vibrate();
    PlayClip(node(), "AnimScan");
}

// An order outside 2 to 4 matches none of the three and hides them all.
void PanelMain::ShowSizePicture(int order) {
    for (int n = 2; n <= 4; ++n) SetShown(node(), "widgetCube" + std::to_string(n), n == order);
}

void PanelMain::OnBuildCubeSucceed(int order) {
    // Set before anything else here, since the timer from Init tests it and would otherwise start
    // the scan line after the cube was found.
    recogColor = true;
    PlayClip(node(), "AnimBottomIn");
    if (auto* animator = node().get_component<platform::Animator>()) animator->stop("AnimLine");
    SetShown(node(), "ScanLine", false);
    sizeRoutine_.stop();
    // The top bar names the size at once and the label in the frame follows a second later.
    // Stopping the old timer first keeps a size found just before from appearing after the newer
    // one.
    sizeRoutine_ = After(node(), 1.0f, [this, order] { ShowSizePicture(order); });
    const std::string size = std::to_string(order);
    ChangeUI(size + "x" + size + "x" + size);
}

// Unlike a first find, this shows the size label without delay and plays no clip. Both step
// buttons are off until a face is read or a turn ends.
void PanelMain::OnBuildCubeReset(int order) {
    recogColor = true;
    SetStep(MainButton::kPrevious, false);
    SetStep(MainButton::kNext, false);
    SetNextText(true);
    SetShown(node(), "ScanMarker", false);
    ShowSizePicture(order);
}

void PanelMain::OnRecogSucceed() {
    PlayClip(node(), "AnimScan");
    runtime().services().play_sound(platform::Sound::Click);
    const int face = faces().Road().recognitionFace;
    if (face < 6) SetStep(MainButton::kNext, true);
    // Faces count from 0, so 5 is the last. The second test covers a face scanned again in the
    // middle: at face 2 with all six accepted, Next offers the solution at once instead of leading
    // through the rest.
    if (face == 5 || faces().Road().AllFacesAccepted()) {
        SetNextText(false);
        SetStep(MainButton::kNext, true, true);
    }
}

void PanelMain::OnRotateSucceed() {
    const app::SolveRoad& road = faces().Road();
    // Next is open just for faces already passed or reached: with last 3 and current 2 it is on,
    // with last 1 and current 2 it waits for OnRecogSucceed. Previous is off at face 0.
    SetStep(MainButton::kNext, road.recognitionFaceLast >= road.recognitionFace);
    SetStep(MainButton::kPrevious, road.recognitionFace > 0);
    if (road.recognitionFace == 5 && road.recognitionFaceLast == 5) {
        SetNextText(false);
        SetStep(MainButton::kNext, true, true);
    } else {
        SetNextText(true);
    }
}

void PanelMain::OnBack() {
    Init();
    faces().ChangeState(app::EState::BuildCube);
}

// OnClick switched both step buttons off for the request, so they come back on whether it worked
// or not. On failure TryAgain opens the named face in the grid, RescanFace has it scanned again,
// and StartOver drops the entry; other answers leave the screen as it is.
void PanelMain::SolveAnswered(bool ok) {
    SetStep(MainButton::kPrevious, true);
    SetStep(MainButton::kNext, true, true);
    if (ok) return;
    app::ReportUsage("solve_failed", app::ScreenName(app::ScreenId::Main));
    if (PanelErrorPro* error = FindScreen<PanelErrorPro>(app::ScreenId::ErrorPro))
        error->Show(false, [this](ErrorAnswer answer, int face) {
            if (answer == ErrorAnswer::TryAgain || answer == ErrorAnswer::RescanFace)
                ReturnToFace(face, answer == ErrorAnswer::TryAgain);
            else if (answer == ErrorAnswer::StartOver)
                scan().ResetCubeEntry();
        });
}

void PanelMain::OpenCheck() {
    app::ICubeView* solver = faces().cubeView();
    // Before a cube is found, while the cube view turns, or with the grid already open, the
    // grid would correct a face the user is not looking at.
    if (!recogColor || !solver || faces().Rotating() || CheckOpen()) return;
    const int face = faces().Road().recognitionFace;
    // A face that has not been read yet has no entry and thus nothing to correct.
    auto it = faces().Road().solveData.find(static_cast<cube::EFaceName>(face));
    if (it == faces().Road().solveData.end()) return;
    app::ReportUsage("check_open", std::to_string(face + 1));
    // The state leaves recognition while the grid is open; Cancel sets it back. The grid is filled
    // for the cube's order before it slides in.
    faces().ChangeState(app::EState::Idle);
    if (CheckGrid* grid = Part(node(), "CheckArea").get_component<CheckGrid>())
        grid->Open(solver->order());
    PlayClip(node(), "AnimCheckIn");
}

void PanelMain::OnClick(const std::string& btn) {
    if (btn == HoldNotePart::kOk) {
        hold_.Hide(node(), runtime());
        return;
    }
    const app::SolveRoad& road = faces().Road();
    CheckGrid* grid = Part(node(), "CheckArea").get_component<CheckGrid>();
    // An open grid is asked before the screen's own buttons, and a press it takes goes no further.
    if (CheckOpen() && grid && grid->OnClick(btn)) return;
    if (btn == MainButton::kNext) {
        // The step buttons go off before the turn or request begins, so a second press cannot
        // start another; the end of the turn or the answer switches them on again.
        SetStep(MainButton::kPrevious, false);
        SetStep(MainButton::kNext, false);
        if (!tonext) {
            app::ReportUsage("solve_request", app::ScreenName(app::ScreenId::Main));
            RequestSolve(
                {faces(), runtime(), &screens(), texts()}, node(), app::SolveOrigin::Scan,
                [this](bool ok) { SolveAnswered(ok); },
                [this] {  // back to the cube as it was
                    SetStep(MainButton::kPrevious, true);
                    SetStep(MainButton::kNext, true, true);
                });
            return;
        }
        if (road.recognitionFace == 0) app::ReportUsage("scan_next_first");
        if (road.recognitionFace >= 5) return;
        // The face is set before the state changes, so the turn that starts leads to the new face.
        faces().SetCurrentFace(road.recognitionFace + 1);
        faces().ChangeState(app::EState::Rotation, {.turnFor = app::TurnFor::Scan});
    } else if (btn == MainButton::kPrevious) {
        // Tested before the buttons are touched, because at the first face no turn follows that
        // would switch them on again.
        if (road.recognitionFace <= 0) return;
        SetStep(MainButton::kPrevious, false);
        SetStep(MainButton::kNext, false);
        faces().SetCurrentFace(road.recognitionFace - 1);
        faces().ChangeState(app::EState::Rotation, {.turnFor = app::TurnFor::Scan});
    } else if (btn == MainButton::kCheck) {
        OpenCheck();
    } else if (btn == MainButton::kCorrect) {
        if (!CheckOpen() || !grid) return;
        // The grid's changes are handed over before it slides out. Cancel plays the same clip but
        // drops them.
        faces().CorrectFace(grid->Changes());
        PlayClip(node(), "AnimCheckOut");
    } else if (btn == MainButton::kCancel) {
        if (!CheckOpen()) return;
        faces().ChangeState(app::EState::Recognition);
        PlayClip(node(), "AnimCheckOut");
    } else if (btn == MainButton::kBack) {
        app::ReportUsage("scan_back");
        screens().LoadPanel([this] { OnBack(); });
    } else if (btn == MainButton::kManual) {
        UISelect(false);
        // The switch of screens runs in the callback of LoadPanel, not at once, so this screen
        // stays active until then. The tab above is marked right away to answer the press.
        screens().LoadPanel([this] {
            screens().ShowPanel(app::ScreenId::Main, false);
            screens().ShowPanel(app::ScreenId::Manual, true);
            if (PanelManual* manual = FindScreen<PanelManual>(app::ScreenId::Manual))
                manual->enableRayColor = true;
        });
    } else if (btn == MainButton::kMenu) {
        if (PanelSettings* settings = FindScreen<PanelSettings>(app::ScreenId::Settings)) {
            settings->action = [] { app::ReportUsage("menu_closed"); };
            screens().ShowPanel(app::ScreenId::Settings, true);
        }
    } else if (btn == MainButton::kHelp) {
        app::ReportUsage("help_open", app::ScreenName(app::ScreenId::Main));
        if (PanelHelp* help = FindScreen<PanelHelp>(app::ScreenId::Help)) {
            help->action = [] { app::ReportUsage("help_closed"); };
            screens().ShowPanel(app::ScreenId::Help, true);
        }
    } else if (btn == NoCameraButton::kByHand) {
        // Goes through the Manual tab's branch, so both ways to the manual screen stay alike.
        OnClick(MainButton::kManual);
    } else if (NoCameraOffer::OnClick(node(), btn, cameras(),
                                      [this](app::TextId id) { return Text(id); })) {
    } else if (btn == MainButton::kOpenSettings) {
        settingsPage().OpenAppSettings();
        scan().InitCameraAysnc();
    }
}

// Toggles on this screen belong to the grid, so they are passed on without a look at which one
// changed.
void PanelMain::OnToggleValue(platform::Toggle& tog) {
    if (CheckGrid* grid = Part(node(), "CheckArea").get_component<CheckGrid>())
        grid->OnToggleValue(tog);
}

}  // namespace ui
