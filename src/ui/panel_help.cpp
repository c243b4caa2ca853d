/*
 * Builds and runs a scrolling help page: an intro, three looping animated tutorials and a list of
 * shortcuts under a fixed header. BuildPanelHelp creates the nodes with provisional sizes;
 * Relayout then measures the texts and stacks the parts from the top, which yields contentHeight_,
 * the value scrolling depends on. Each tutorial pairs a TutorialCube with a VideoPlayer that
 * serves as its clock, and DrawTutorials moves the cube to that time and redraws it when its
 * picture would differ. on_enable starts this, update keeps it going and lays out again when the
 * screen size or pointer kind changes, and on_disable stops the clocks.
 */
#include "ui/panel_help.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/launcher/usage.h"
#include "app/text_ids.h"
#include "app/util/palette.h"
#include "platform/font_metrics.h"
#include "platform/layout.h"
#include "platform/rich_text.h"
#include "platform/runtime.h"
#include "platform/text_layout.h"
#include "ui/landscape_layout.h"
#include "ui/panel_solve.h"
#include "ui/ui_kit.h"

namespace ui {
namespace {

using platform::Node;

// Block names in the order used by tutorials_, ScriptOf and kTutorialTexts. They are also node
// names and the endings of button and slider names, so a rename has to reach both tables and the
// name tests in Tutorial.
constexpr const char* kTutorials[] = {"Scan", "Manual", "Solution"};
constexpr float kHeaderHeight = 180;
constexpr float kHelpColumnWidth = 1000;
// Upper limit of the landscape width: a canvas 1920 wide gives 1920 - 160 = 1760, while one 2600
// wide gives 2200 rather than 2440.
constexpr float kLandscapeColumn = 2200;
constexpr float kLandscapeMargin = 160;
constexpr float kControlsHeight = 130;    // play/pause and the progress bar under the picture
constexpr float kHoldButtonHeight = 120;  // "Hold your cube like this" under the intro
// The picture of a tutorial: portrait and landscape sizes.
constexpr glm::vec2 kScreenSize{640, 360};
// The picture's column in a 2200 block is 2200 * 0.44 = 968, which leaves 44 on either side of
// this width.
constexpr glm::vec2 kWideScreenSize{880, 500};
// Share of a wide block the picture's column takes.
constexpr float kPictureShare = 0.44f;

struct TutorialText {
    const char* block;
    app::TextId title;
    std::vector<app::TextId> steps;
};
const TutorialText kTutorialTexts[] = {
    {"Scan",
     app::TextId::kHelpScanning,
     {app::TextId::kHelpScanStep1, app::TextId::kHelpScanStep2, app::TextId::kHelpScanStep3,
      app::TextId::kHelpScanStep4, app::TextId::kHelpScanStep5}},
    {"Manual",
     app::TextId::kHelpColouring,
     {app::TextId::kHelpManualStep1, app::TextId::kHelpManualStep2, app::TextId::kHelpManualStep3}},
    {"Solution",
     app::TextId::kHelpFollowing,
     {app::TextId::kHelpSolveStep1, app::TextId::kHelpSolveStep2}},
};

TutorialScript ScriptOf(int index) {
    return index == 0 ? ScanTutorial() : index == 1 ? ManualTutorial() : SolutionTutorial();
}

// The palette the colouring tutorial picks from, by colour letter.
constexpr std::array<const char*, 6> kPalette = {"U", "R", "F", "D", "L", "B"};

Node& TextLine(Node& parent, const std::string& name, float size, glm::vec4 color,
               platform::TextAlign align) {
    Node& line = Box(parent, name, anchor::kTop, {kHelpColumnWidth - 40, 60});
    Label(line, "", size, color, align);
    return line;
}

platform::RectTransform& RectOf(Node& node) {
    return *node.get_component<platform::RectTransform>();
}

// Places the parts of a tutorial's picture for its size: the cube in the middle, the move
// on the left, the palette on the right.
void PlacePicture(Node& screen, glm::vec2 size) {
    RectOf(screen).size_delta = size;
    const float side = size.y - 20;
    RectOf(ChildPart(screen, "Cube")).size_delta = {side, side};
    if (Node* move = screen.find_child("Move"))
        RectOf(*move).anchored_position = {-size.x / 2 + 80, 0};
    // The six swatches share the height less 60. At a height of 360 the step is 50, so they sit at
    // 125, 75, 25, -25, -75 and -125, and their side of 44 leaves gaps of 6.
    const float step = (size.y - 60) / 6;
    for (size_t i = 0; i < kPalette.size(); ++i)
        if (Node* swatch = screen.find_child(std::string("Swatch") + kPalette[i]))
            RectOf(*swatch).anchored_position = {size.x / 2 - 70,
                                                 step * (2.5f - static_cast<float>(i))};
}

// Play and pause on the left, the progress bar beside them.
void PlaceControls(Node& controls, const std::string& name, float width) {
    RectOf(controls).size_delta = {width, kControlsHeight};
    // The bar is anchored to the right edge: it ends 10 short of it and starts 190 from the left,
    // clear of the 150-wide button. For a width of 640 it is 440 long and centred at -230.
    auto& bar = RectOf(ChildPart(controls, "Slider" + name));
    bar.size_delta.x = width - 200;
    bar.anchored_position.x = -(width - 200) / 2 - 10;
}

// Builds one tutorial block and registers its texts. Heights and vertical places are provisional,
// as Relayout sets them; the child names are how Relayout, Video and DrawTutorials find the parts.
// Swatches exist only in Manual and the move label only in Solution, so code using them has to
// cope with their absence.
Node& Tutorial(Node& content, const TutorialText& t, PanelHelp& panel) {
    const std::string name = t.block;
    Node& block = Box(content, name, anchor::kTop, {kHelpColumnWidth, 600});
    Picture(block, {1, 1, 1, 0.05f}).raycast_target = false;
    Node& title = TextLine(block, "Title", 46, look::kWhite, platform::TextAlign::Center);
    panel.RegisterText(title, t.title);
    Node& screen = Box(block, "Screen", anchor::kTop, kScreenSize);
    Picture(screen, {0.09f, 0.1f, 0.11f, 1}).raycast_target = false;
    // The cube's picture, drawn by the tutorial (unseen until it is first drawn).
    Picture(Box(screen, "Cube", anchor::kCentre, {kScreenSize.y - 20, kScreenSize.y - 20}),
            look::kClear)
        .raycast_target = false;
    if (name == "Manual") {
        for (const char* letter : kPalette) {
            Node& swatch = Box(screen, std::string("Swatch") + letter, anchor::kCentre, {44, 44});
            Picture(swatch, app::GetColor2(letter)).raycast_target = false;
        }
    } else if (name == "Solution") {
        Label(Box(screen, "Move", anchor::kCentre, {120, 80}), "", 60, look::kAccent);
    }
    PlacePicture(screen, kScreenSize);
    Node& controls = Box(block, "Controls", anchor::kTop, {kScreenSize.x, kControlsHeight});
    // Play and pause occupy the same spot; SetPlaying shows one and hides the other.
    MakeButton(controls, HelpButton::kPlay + name, {0, 0.5f}, {150, 110}, {75, 0}, ">",
               look::kAccent);
    MakeButton(controls, HelpButton::kPause + name, {0, 0.5f}, {150, 110}, {75, 0}, "||",
               look::kDisabled);
    Node& slider = Box(controls, "Slider" + name, {1, 0.5f}, {kScreenSize.x - 200, 40});
    Picture(slider, look::kDisabled);
    slider.add_component<platform::Slider>().interactable = false;
    PlaceControls(controls, name, kScreenSize.x);
    for (size_t i = 0; i < t.steps.size(); ++i) {
        Node& line = TextLine(block, "Step" + std::to_string(i + 1), 34, {0.85f, 0.85f, 0.85f, 1},
                              platform::TextAlign::Left);
        panel.RegisterText(line, t.steps[i]);
    }
    // The length is set in on_enable, once the tutorial's script is at hand.
    auto& video = screen.add_component<platform::VideoPlayer>();
    video.looping = true;
    return block;
}

}  // namespace

std::unique_ptr<Node> BuildPanelHelp(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Help));
    root->add_component<platform::RectTransform>().set_stretch();
    Picture(*root, {0.05f, 0.06f, 0.07f, 1});
    PanelHelp& panel = root->add_component<PanelHelp>(host.preferences, host.texts, host.runtime);
    Node& content = Box(*root, "Content", anchor::kTop, {kHelpColumnWidth, 100});
    Node& intro = TextLine(content, "Intro", 38, look::kWhite, platform::TextAlign::Center);
    panel.RegisterText(intro, app::TextId::kHelpTutorials);
    platform::Button& hold = MakeButton(content, HelpButton::kHold, anchor::kTop, {760, 120},
                                        {0, 0}, "", {1, 1, 1, 0.14f}, look::kWhite, 40);
    panel.RegisterText(ChildPart(hold.node(), "Label"), app::TextId::kHoldTitle);
    for (const TutorialText& t : kTutorialTexts) Tutorial(content, t, panel);
    Node& keys = Box(content, "Shortcuts", anchor::kTop, {kHelpColumnWidth, 300});
    Picture(keys, {1, 1, 1, 0.05f}).raycast_target = false;
    panel.RegisterText(TextLine(keys, "Title", 46, look::kWhite, platform::TextAlign::Center),
                       app::TextId::kShortcutsHeading);
    panel.RegisterText(
        TextLine(keys, "Keys", 34, {0.85f, 0.85f, 0.85f, 1}, platform::TextAlign::Left),
        app::TextId::kKeysPlayback);
    panel.RegisterText(
        TextLine(keys, "Mouse", 34, {0.85f, 0.85f, 0.85f, 1}, platform::TextAlign::Left),
        app::TextId::kMouseHelp);
    // The header last: it draws over the page scrolled under it.
    Node& header =
        Box(*root, "Header", anchor::kTop, {4000, kHeaderHeight}, {0, -kHeaderHeight / 2});
    Picture(header, {0.05f, 0.06f, 0.07f, 1}).raycast_target = false;
    Node& headerText = Box(header, "HeaderText", anchor::kCentre, {700, kHeaderHeight});
    Label(headerText, "", 60);
    panel.RegisterText(headerText, app::TextId::kHelp);
    MakeButton(*root, HelpButton::kClose, anchor::kTopRight, {150, 150}, {-95, -90}, "X",
               look::kClear, look::kWhite, 60);
    // Added after the header and the close button so that the note draws over both.
    HoldCubeNote::Build(*root, [&panel](Node& n, app::TextId id) { panel.RegisterText(n, id); });
    auto& animator = root->add_component<platform::Animator>();
    animator.add_clip(
        Clip("AnimHelpOpen", 0.3f, {Keys("", platform::Channel::Alpha, {{0, 0}, {0.3f, 1}})}));
    animator.add_clip(
        Clip("AnimHelpClose", 0.3f, {Keys("", platform::Channel::Alpha, {{0, 1}, {0.3f, 0}})}));
    panel.BindClicks(*root);
    return root;
}

platform::VideoPlayer* PanelHelp::Video(const std::string& name) {
    Node* block = node().find(name);
    Node* screen = block ? block->find_child("Screen") : nullptr;
    return screen ? screen->get_component<platform::VideoPlayer>() : nullptr;
}

// Null for an index out of range, and also before the first on_enable, which is where the cubes
// are made.
TutorialCube* PanelHelp::Tutorial(int index) const {
    if (index < 0 || index >= static_cast<int>(tutorials_.size())) return nullptr;
    return tutorials_[static_cast<size_t>(index)].cube.get();
}

// Swaps the two buttons only; the clock is the caller's business. A tutorial that DrawTutorials
// paused for being off the screen therefore still shows its pause button.
void PanelHelp::SetPlaying(const std::string& tutorial, bool playing) {
    SetShown(node(), HelpButton::kPause + tutorial, playing);
    SetShown(node(), HelpButton::kPlay + tutorial, !playing);
}

// Height in canvas units that the text needs at its present width, so size_delta.x has to be set
// beforehand. The result is at least 1.25 times the font size, even for an empty text, and 0 if
// the node has no text or rectangle.
float PanelHelp::Measure(Node& textNode) const {
    platform::Text* text = TextOf(&textNode);
    auto* rect = textNode.get_component<platform::RectTransform>();
    if (!text || !rect) return 0;
    platform::FontMetrics& metrics = runtime().backend().font_metrics();
    const float scale = platform::Canvas::scale_for(runtime().input().screen_size());
    auto advance = [&](char32_t cp, float size) {
        // Advances are asked for at a whole pixel size for this screen and divided back into
        // canvas units: size 34 at scale 0.5 is measured at 17 pixels. A character without an
        // advance counts as half the font size.
        const int pixels = std::max(4, static_cast<int>(std::lround(size * scale)));
        const std::optional<float> a = metrics.advance(cp, pixels);
        return a ? *a / scale : size * 0.5f;
    };
    const platform::TextBlock block =
        platform::layout_text(platform::parse_rich_text(text->text), text->font_size, text->color,
                              rect->size_delta.x, text->align, advance);
    // A little room under the last line for descenders.
    return std::max(block.size.y, text->font_size) + text->font_size * 0.25f;
}

// Has to run after a change of a text, of the shortcuts shown or of the screen size, since every
// place below depends on measured heights. laidOutFor_ records the size used, which lets update
// skip the work while it stays the same.
void PanelHelp::Relayout() {
    laidOutFor_ = runtime().input().screen_size();
    const platform::Rect canvas = platform::Canvas::rect_for(laidOutFor_);
    landscape_ = canvas.size.x >= canvas.size.y * kLandscapeAspect;
    const float width = landscape_ ? std::min(kLandscapeColumn, canvas.size.x - kLandscapeMargin)
                                   : kHelpColumnWidth;
    // Wide: the picture and its controls in a column on the left, the title and the steps
    // on the right.
    const float pictureColumn = landscape_ ? width * kPictureShare : width;
    const float textColumn = landscape_ ? width - pictureColumn : width;
    // Offsets from the block's centre to each column's centre. A width of 2200 splits into 968 and
    // 1232, so the text is centred at 484 and the picture at -616.
    const float textX = landscape_ ? pictureColumn / 2 : 0;
    const float pictureX = landscape_ ? -textColumn / 2 : 0;
    const glm::vec2 screenSize = landscape_ ? kWideScreenSize : kScreenSize;

    Node& content = Part(node(), "Content");
    RectOf(content).size_delta.x = width;
    // top is the distance down to the node's upper edge, while the anchored position is its centre
    // with y upwards: top 100 and height 60 give -130.
    auto place = [](Node& n, float top, float height, float x) {
        auto& rect = RectOf(n);
        rect.size_delta.y = height;
        rect.anchored_position = {x, -top - height / 2};
    };
    // The width is set before Measure because line wrapping, and with it the height, depends on
    // it.
    auto placeText = [&](Node& n, float top, float columnWidth, float x) {
        RectOf(n).size_delta.x = columnWidth - 40;
        const float h = Measure(n);
        place(n, top, h, x);
        return h;
    };
    float y = 0;  // down from the content's top
    y += placeText(ChildPart(content, "Intro"), y, width, 0) + kGap * 2;
    place(ChildPart(content, HelpButton::kHold), y, kHoldButtonHeight, 0);
    y += kHoldButtonHeight + kGap * 2;
    for (const TutorialText& t : kTutorialTexts) {
        Node& block = ChildPart(content, t.block);
        RectOf(block).size_delta.x = width;
        float inner = kGap;
        // Portrait: title, picture, controls and steps one under the other.
        float text = inner;
        text += placeText(ChildPart(block, "Title"), text, textColumn, textX) + kGap;
        // Two running positions. In landscape the picture starts level with the title, beside the
        // text; in portrait it starts below the title, and the steps then carry on from beneath
        // the controls.
        float picture = landscape_ ? inner : text;
        Node& screen = ChildPart(block, "Screen");
        PlacePicture(screen, screenSize);
        place(screen, picture, screenSize.y, pictureX);
        picture += screenSize.y;
        Node& controls = ChildPart(block, "Controls");
        PlaceControls(controls, t.block, screenSize.x);
        place(controls, picture, kControlsHeight, pictureX);
        picture += kControlsHeight + kGap;
        if (!landscape_) text = picture;
        for (size_t i = 0; i < t.steps.size(); ++i)
            text += placeText(ChildPart(block, "Step" + std::to_string(i + 1)), text, textColumn,
                              textX) +
                    kGap;
        // In landscape either column may be the longer one, and the block has to hold both.
        inner = std::max(text, picture) + kGap;
        place(block, y, inner, 0);
        y += inner + kGap * 2;
    }
    Node& keys = ChildPart(content, "Shortcuts");
    RectOf(keys).size_delta.x = width;
    float inner = kGap;
    // The Keys line is inactive for touch and then takes no space, so ShowShortcutsFor has to run
    // before the layout.
    for (const char* part : {"Title", "Keys", "Mouse"})
        if (Node& line = ChildPart(keys, part); line.active_self())
            inner += placeText(line, inner, width, 0) + kGap;
    place(keys, y, inner + kGap, 0);
    y += inner + kGap * 3;
    // Set before ScrollTo, whose limit is worked out from it. Passing the old offset again pulls
    // the page back if it has become shorter.
    contentHeight_ = y;
    RectOf(content).size_delta.y = contentHeight_;
    for (Shown& s : tutorials_) s.drawn = false;  // sizes may have changed
    ScrollTo(scroll_);
}

// The part of the page that does not fit under the header: content 3000 high on a canvas 1920 high
// gives 3000 - (1920 - 180) = 1260. It is 0 when everything fits.
float PanelHelp::maxScroll() const {
    const platform::Rect canvas = platform::Canvas::rect_for(runtime().input().screen_size());
    return std::max(0.0f, contentHeight_ - (canvas.size.y - kHeaderHeight));
}

void PanelHelp::ScrollTo(float offset) {
    // std::clamp would let a NaN through, so a non-finite offset returns to the top instead.
    scroll_ = std::isfinite(offset) ? std::clamp(offset, 0.0f, maxScroll()) : 0.0f;
    auto& rect = RectOf(Part(node(), "Content"));
    // At offset 0 the page's upper edge meets the header's lower edge; a larger offset lifts the
    // page.
    rect.anchored_position = {0, -kHeaderHeight - contentHeight_ / 2 + scroll_};
}

// A partly visible node counts, one that merely touches an edge does not. Canvas y runs upwards
// from the bottom, and the strip behind the header is not counted as visible.
bool PanelHelp::OnScreen(Node& n) const {
    const glm::ivec2 screen = runtime().input().screen_size();
    const std::optional<platform::Rect> r = platform::canvas_rect(n, screen);
    if (!r) return false;
    const float visibleTop = platform::Canvas::rect_for(screen).size.y - kHeaderHeight;
    return r->max().y > 0 && r->min.y < visibleTop;
}

void PanelHelp::DrawTutorials() {
    const glm::ivec2 screenSize = runtime().input().screen_size();
    const float scale = platform::Canvas::scale_for(screenSize);
    // The one switch of the colour-blind aid for the tutorial cubes.
    const bool letters = preferences().ColourLetters();
    for (size_t i = 0; i < tutorials_.size(); ++i) {
        Shown& shown = tutorials_[i];
        const std::string name = kTutorials[i];
        platform::VideoPlayer* video = Video(name);
        Node* block = node().find(name);
        Node* screen = block ? block->find_child("Screen") : nullptr;
        Node* cubeNode = screen ? screen->find_child("Cube") : nullptr;
        platform::Image* picture = PictureOf(cubeNode);
        if (!video || !picture || !shown.cube) continue;
        if (!OnScreen(*screen)) {
            // waiting marks a tutorial paused here and not by its button. One the user paused is
            // not playing at this point, so it is not marked and stays paused when scrolled back
            // into view.
            if (video->is_playing()) {
                video->pause();
                shown.waiting = true;
            }
            continue;
        }
        if (shown.waiting) {
            video->play();
            shown.waiting = false;
        }
        TutorialCube& cube = *shown.cube;
        cube.SeekTo(video->time());
        if (auto* s = Part(*block, "Slider" + name).get_component<platform::Slider>())
            s->set_value(video->length > 0 ? video->time() / video->length : 0, false);
        if (Node* move = screen->find_child("Move"))
            if (platform::Text* text = TextOf(move))
                text->text = cube.Finished() ? "" : cube.move();
        const std::string picked = cube.Finished() ? "" : cube.paintedLetter();
        for (const char* c : kPalette)
            if (Node* swatch = screen->find_child(std::string("Swatch") + c))
                swatch->set_local_scale(glm::vec3(picked == c ? 1.3f : 1.0f));
        const glm::vec2 side = RectOf(*cubeNode).size_delta * scale;
        const glm::ivec2 pixels = glm::max(glm::ivec2(glm::round(side)), glm::ivec2(8));
        // The picture is redrawn only if the cube's change count, the pixel size or the letter
        // setting differs from the last drawing, or Relayout or on_enable cleared drawn. The
        // slider, move and swatches above are updated either way.
        if (shown.drawn && cube.changes() == shown.drawnChanges && pixels == shown.drawnSize &&
            letters == shown.drawnLetters)
            continue;
        cube.Draw(pixels, letters);
        picture->texture = cube.picture();
        // The image was built clear, so it needs white to show the texture in its own colours.
        picture->color = look::kWhite;
        shown.drawn = true;
        shown.drawnChanges = cube.changes();
        shown.drawnSize = pixels;
        shown.drawnLetters = letters;
    }
}

void PanelHelp::RefreshTexts() {
    // The order counts: Title and Mouse are registered with their keyboard wording, so the touch
    // choice is applied again after the base refresh, and the layout comes last because text
    // heights may differ.
    Screen::RefreshTexts();
    ShowShortcutsFor(touchShown_);
    Relayout();
}

// Touch hides the Keys line and puts touch wording into the heading and the Mouse line. Nothing is
// moved here, so callers have to run Relayout afterwards.
void PanelHelp::ShowShortcutsFor(bool touch) {
    touchShown_ = touch;
    Node& keys = Part(node(), "Shortcuts");
    if (platform::Text* title = TextOf(&ChildPart(keys, "Title")))
        title->text = Text(touch ? app::TextId::kTouchHeading : app::TextId::kShortcutsHeading);
    ChildPart(keys, "Keys").set_active(!touch);
    if (platform::Text* pointer = TextOf(&ChildPart(keys, "Mouse")))
        pointer->text = Text(touch ? app::TextId::kTouchHelp : app::TextId::kMouseHelp);
}

void PanelHelp::on_enable() {
    FillTexts();
    ShowShortcutsFor(runtime().input().pointer_by_touch());
    // Cancels a switch-off still pending from an earlier close, which would otherwise hide the
    // newly opened screen.
    closing_.stop();
    for (size_t i = 0; i < tutorials_.size(); ++i) {
        Shown& shown = tutorials_[i];
        if (!shown.cube) shown.cube = std::make_unique<TutorialCube>(ScriptOf(static_cast<int>(i)));
        shown.cube->SeekTo(0);
        shown.waiting = false;
        shown.drawn = false;
        // Every tutorial plays from its start; those off the screen wait until scrolled to.
        SetPlaying(kTutorials[i], true);
        if (auto* video = Video(kTutorials[i])) {
            video->length = shown.cube->script().length;
            video->stop();
            video->play();
        }
    }
    isPlaying = true;
    scroll_ = 0;
    Relayout();
    // Pauses the tutorials outside the view at once and gives the visible ones a picture without
    // waiting for the first update.
    DrawTutorials();
    PlayClip(node(), "AnimHelpOpen");
}

void PanelHelp::on_disable() {
    SetShown(node(), HoldNotePart::kNote, false);
    for (const char* t : kTutorials)
        if (auto* video = Video(t)) video->stop();
}

void PanelHelp::update(const platform::FrameTime&) {
    // Changing the pointer kind swaps in texts of other lengths, so it needs a new layout even at
    // an unchanged screen size.
    if (runtime().input().pointer_by_touch() != touchShown_) {
        ShowShortcutsFor(runtime().input().pointer_by_touch());
        Relayout();
    }
    if (runtime().input().screen_size() != laidOutFor_) Relayout();
    DrawTutorials();
}

// Returns true in every case, even for a key that did nothing, such as one pressed with Ctrl or
// Alt or while the note is open.
bool PanelHelp::OnKey(const platform::KeyEvent& key) {
    using platform::Key;
    if (HoldCubeNote::Shown(node())) {  // the note takes the keys; Enter and Esc close it
        if (!key.mods.ctrl && !key.mods.alt && (key.key == Key::Enter || key.key == Key::Escape))
            hold_.Hide(node(), runtime());
        return true;
    }
    if (key.mods.ctrl || key.mods.alt) return true;
    // A page is the visible height less one wheel step, so a strip of the previous view stays on
    // the screen.
    const float page = platform::Canvas::rect_for(runtime().input().screen_size()).size.y -
                       kHeaderHeight - kWheelStep;
    switch (key.key) {
        case Key::Up:
            ScrollTo(scroll_ - kWheelStep);
            break;
        case Key::Down:
            ScrollTo(scroll_ + kWheelStep);
            break;
        case Key::PageUp:
            ScrollTo(scroll_ - page);
            break;
        case Key::PageDown:
        case Key::Space:
            ScrollTo(scroll_ + page);
            break;
        case Key::Home:
            ScrollTo(0);
            break;
        case Key::End:
            ScrollTo(maxScroll());
            break;
        default:
            Screen::OnKey(key);
    }
    return true;
}

bool PanelHelp::OnWheel(const platform::WheelEvent& wheel) {
    ScrollTo(scroll_ - wheel.delta.y * kWheelStep);
    return true;
}

bool PanelHelp::OnDrag(const platform::DragEvent& drag) {
    // Screen pixels to canvas units; dragging up shows what is further down.
    ScrollTo(scroll_ + drag.delta.y / platform::Canvas::scale_for(runtime().input().screen_size()));
    return true;
}

// Play and pause are recognised by the button's prefix plus the tutorial's name. Both clear
// waiting, so that DrawTutorials does not restart a tutorial the user has just paused.
void PanelHelp::OnClick(const std::string& btn) {
    if (btn == HelpButton::kHold) {
        app::ReportUsage("help_hold_note");
        hold_.Show(node(), runtime());
        return;
    }
    if (btn == HoldNotePart::kOk) {
        hold_.Hide(node(), runtime());
        return;
    }
    for (size_t i = 0; i < tutorials_.size(); ++i) {
        const std::string t = kTutorials[i];
        if (btn == HelpButton::kPlay + t) {
            SetPlaying(t, true);
            if (auto* video = Video(t)) video->play();
            tutorials_[i].waiting = false;
            isPlaying = true;
            return;
        }
        if (btn == HelpButton::kPause + t) {
            SetPlaying(t, false);
            if (auto* video = Video(t)) video->pause();
            tutorials_[i].waiting = false;
            return;
        }
    }
    if (btn == HelpButton::kClose) {
        // Further presses during the fade are ignored.
        if (closing_.running()) return;
        // The callback is taken out and action cleared before the call, so it runs once and may
        // itself set a new action. It must not destroy the panel, because node() is used right
        // after it.
        std::function<void()> closed = std::move(action);
        action = nullptr;
        if (closed) closed();
        PlayClip(node(), "AnimHelpClose");
        // The delay is slightly longer than the 0.3 fade, so the node is switched off only once it
        // has faded out.
        closing_ = After(node(), 0.35f, [this] { node().set_active(false); });
    }
}

}  // namespace ui
