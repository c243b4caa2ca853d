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
#include "ui/ui_kit.h"

namespace ui {
namespace {

using platform::Node;

constexpr const char* kTutorials[] = {"Scan", "Manual", "Solution"};
constexpr float kHeaderHeight = 180;
constexpr float kColumnWidth = 1000;
constexpr float kScreenHeight = 320;
constexpr float kControlsHeight = 130;  // play/pause and the progress bar under the picture

struct TutorialText {
    const char* block;
    int title;
    std::vector<int> steps;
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

// The face the tutorials show, and the colours of the palette, by sticker letter.
constexpr std::array<const char*, 9> kFace = {"F", "U", "F", "R", "F", "F", "L", "F", "D"};
constexpr std::array<const char*, 6> kPalette = {"U", "R", "F", "D", "L", "B"};
constexpr float kSticker = 62;

Node& TextLine(Node& parent, const std::string& name, float size, glm::vec4 color,
               platform::TextAlign align) {
    Node& line = Box(parent, name, anchor::kTop, {kColumnWidth - 40, 60});
    Label(line, "", size, color, align);
    return line;
}

// A 3 x 3 face of sticker pictures centred at `centre` in the tutorial's picture.
void Face(Node& screen, const std::string& name, glm::vec2 centre) {
    Node& face = Box(screen, name, anchor::kCentre, {kSticker * 3 + 8, kSticker * 3 + 8}, centre);
    Picture(face, {0.05f, 0.05f, 0.05f, 1}).raycast_target = false;
    for (int i = 0; i < 9; ++i) {
        const glm::vec2 at{kSticker * static_cast<float>(i % 3 - 1),
                           -kSticker * static_cast<float>(i / 3 - 1)};
        Node& sticker = Box(face, "Sticker" + std::to_string(i), anchor::kCentre,
                            {kSticker - 6, kSticker - 6}, at);
        Picture(sticker, app::GetColor2(kFace[static_cast<size_t>(i)])).raycast_target = false;
    }
}

Node& Tutorial(Node& content, const TutorialText& t, PanelHelp& panel) {
    const std::string name = t.block;
    Node& block = Box(content, name, anchor::kTop, {kColumnWidth, 600});
    Picture(block, {1, 1, 1, 0.05f}).raycast_target = false;
    Node& title = TextLine(block, "Title", 46, look::kWhite, platform::TextAlign::Center);
    panel.RegisterText(title, t.title);
    Node& screen = Box(block, "Screen", anchor::kTop, {560, kScreenHeight});
    Picture(screen, {0, 0, 0, 1}).raycast_target = false;
    Face(screen, "Face", {0, 0});
    if (name == "Scan") {
        // The camera's frame the face comes into.
        Node& frame = Box(screen, "Frame", anchor::kCentre, {kSticker * 3 + 40, kSticker * 3 + 40});
        Picture(frame, {1, 1, 1, 0.18f}).raycast_target = false;
        ChildPart(screen, "Face").set_as_last_sibling();
    } else if (name == "Manual") {
        for (int i = 0; i < 6; ++i) {
            Node& swatch = Box(screen, std::string("Swatch") + kPalette[static_cast<size_t>(i)],
                               anchor::kCentre, {44, 44}, {220, 125 - 50.0f * i});
            Picture(swatch, app::GetColor2(kPalette[static_cast<size_t>(i)])).raycast_target =
                false;
        }
    } else {
        Node& arrow = Box(ChildPart(screen, "Face"), "Arrow", anchor::kTop, {kSticker * 3, 50},
                          {0, -kSticker / 2 - 4});
        Picture(arrow, look::kWhite).raycast_target = false;
        Label(Box(screen, "Move", anchor::kCentre, {120, 80}, {-200, 0}), "U", 60, look::kAccent);
    }
    MakeButton(block, HelpButton::kPlay + name, {0, 0}, {150, 110}, {100, 65}, ">", look::kAccent);
    MakeButton(block, HelpButton::kPause + name, {0, 0}, {150, 110}, {100, 65}, "||",
               look::kDisabled);
    Node& slider = Box(block, "Slider" + name, anchor::kBottom, {680, 40}, {90, 65});
    Picture(slider, look::kDisabled);
    slider.add_component<platform::Slider>().interactable = false;
    for (size_t i = 0; i < t.steps.size(); ++i) {
        Node& line = TextLine(block, "Step" + std::to_string(i + 1), 34, {0.85f, 0.85f, 0.85f, 1},
                              platform::TextAlign::Left);
        panel.RegisterText(line, t.steps[i]);
    }
    auto& video = screen.add_component<platform::VideoPlayer>();
    video.length = name == "Scan"     ? PanelHelp::kScanClipLength
                   : name == "Manual" ? PanelHelp::kManualClipLength
                                      : PanelHelp::kSolutionClipLength;
    video.looping = true;
    return block;
}

platform::RectTransform& RectOf(Node& node) {
    return *node.get_component<platform::RectTransform>();
}

}  // namespace

std::unique_ptr<Node> BuildPanelHelp(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Help));
    root->add_component<platform::RectTransform>().set_stretch();
    Picture(*root, {0.05f, 0.06f, 0.07f, 1});
    PanelHelp& panel = root->add_component<PanelHelp>();
    panel.Attach(host);
    Node& content = Box(*root, "Content", anchor::kTop, {kColumnWidth, 100});
    Node& intro = TextLine(content, "Intro", 38, look::kWhite, platform::TextAlign::Center);
    panel.RegisterText(intro, app::TextId::kHelpTutorials);
    for (const TutorialText& t : kTutorialTexts) Tutorial(content, t, panel);
    Node& keys = Box(content, "Shortcuts", anchor::kTop, {kColumnWidth, 300});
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
    auto& animator = root->add_component<platform::Animator>();
    animator.add_clip(
        Clip("AnimHelpOpen", 0.3f, {Keys("", platform::Channel::Alpha, {{0, 0}, {0.3f, 1}})}));
    animator.add_clip(
        Clip("AnimHelpClose", 0.3f, {Keys("", platform::Channel::Alpha, {{0, 1}, {0.3f, 0}})}));
    panel.Bind(*root);
    return root;
}

platform::VideoPlayer* PanelHelp::Video(const std::string& name) {
    Node* block = node().find(name);
    Node* screen = block ? block->find_child("Screen") : nullptr;
    return screen ? screen->get_component<platform::VideoPlayer>() : nullptr;
}

void PanelHelp::SetPlaying(const std::string& tutorial, bool playing) {
    SetShown(node(), HelpButton::kPause + tutorial, playing);
    SetShown(node(), HelpButton::kPlay + tutorial, !playing);
}

float PanelHelp::Measure(Node& textNode) const {
    platform::Text* text = TextOf(&textNode);
    auto* rect = textNode.get_component<platform::RectTransform>();
    if (!text || !rect) return 0;
    platform::FontMetrics& metrics = host().runtime->backend().font_metrics();
    const float scale = platform::Canvas::scale_for(host().runtime->input().screen_size());
    auto advance = [&](char32_t cp, float size) {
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

void PanelHelp::Relayout() {
    laidOutFor_ = runtime().input().screen_size();
    Node& content = Part(node(), "Content");
    float y = 0;  // down from the content's top
    auto place = [](Node& n, float top, float height) {
        auto& rect = RectOf(n);
        rect.size_delta.y = height;
        rect.anchored_position = {rect.anchored_position.x, -top - height / 2};
    };
    auto placeText = [&](Node& n, float top) {
        const float h = Measure(n);
        place(n, top, h);
        return h;
    };
    y += placeText(ChildPart(content, "Intro"), y) + kGap * 2;
    for (const TutorialText& t : kTutorialTexts) {
        Node& block = ChildPart(content, t.block);
        float inner = kGap;
        inner += placeText(ChildPart(block, "Title"), inner) + kGap;
        place(ChildPart(block, "Screen"), inner, kScreenHeight);
        inner += kScreenHeight + kControlsHeight + kGap;
        const float controlsBottom = inner;
        for (size_t i = 0; i < t.steps.size(); ++i)
            inner += placeText(ChildPart(block, "Step" + std::to_string(i + 1)), inner) + kGap;
        inner += kGap;
        place(block, y, inner);
        // Play, pause and the bar sit just under the picture, from the block's bottom.
        const float fromBottom = inner - controlsBottom + kControlsHeight / 2 + kGap / 2;
        for (const std::string& b :
             {std::string(HelpButton::kPlay) + t.block, std::string(HelpButton::kPause) + t.block,
              std::string("Slider") + t.block}) {
            auto& rect = RectOf(ChildPart(block, b));
            rect.anchored_position.y = fromBottom;
        }
        y += inner + kGap * 2;
    }
    Node& keys = ChildPart(content, "Shortcuts");
    float inner = kGap;
    for (const char* part : {"Title", "Keys", "Mouse"})
        inner += placeText(ChildPart(keys, part), inner) + kGap;
    place(keys, y, inner + kGap);
    y += inner + kGap * 3;
    contentHeight_ = y;
    auto& rect = RectOf(content);
    rect.size_delta.y = contentHeight_;
    ScrollTo(scroll_);
}

float PanelHelp::maxScroll() const {
    const platform::Rect canvas = platform::Canvas::rect_for(host().runtime->input().screen_size());
    return std::max(0.0f, contentHeight_ - (canvas.size.y - kHeaderHeight));
}

void PanelHelp::ScrollTo(float offset) {
    scroll_ = std::isfinite(offset) ? std::clamp(offset, 0.0f, maxScroll()) : 0.0f;
    auto& rect = RectOf(Part(node(), "Content"));
    rect.anchored_position = {0, -kHeaderHeight - contentHeight_ / 2 + scroll_};
}

void PanelHelp::DrawTutorials() {
    for (const char* t : kTutorials) {
        platform::VideoPlayer* video = Video(t);
        Node* block = node().find(t);
        Node* screen = block ? block->find_child("Screen") : nullptr;
        Node* face = screen ? screen->find_child("Face") : nullptr;
        if (!video || !face) continue;
        // Before its first play a tutorial shows its middle: the face in the picture.
        const bool poster = !video->is_playing() && video->time() == 0;
        const float time = poster ? video->length / 2 : video->time();
        if (auto* s = Part(*block, std::string("Slider") + t).get_component<platform::Slider>())
            s->set_value(video->length > 0 && !poster ? time / video->length : 0, false);
        const std::string name = t;
        if (name == "Scan") {
            // The face comes into the frame, its stickers are read one by one, it leaves.
            const float in = std::clamp(time / 1.5f, 0.0f, 1.0f);
            const float out = std::clamp((time - 4.5f) / 1.5f, 0.0f, 1.0f);
            RectOf(*face).anchored_position.x = -300 * (1 - in) + 300 * out;
            const int read = static_cast<int>(std::clamp((time - 1.5f) / 0.3f, 0.0f, 9.0f));
            for (int i = 0; i < 9; ++i)
                if (Node* st = face->find_child("Sticker" + std::to_string(i)))
                    st->set_local_scale(glm::vec3(i < read ? 1.0f : 0.8f));
        } else if (name == "Manual") {
            // A colour is picked, then the stickers take their colours one by one.
            const int coloured = static_cast<int>(std::clamp(time, 0.0f, 9.0f));
            for (int i = 0; i < 9; ++i)
                if (platform::Image* img =
                        PictureOf(face->find_child("Sticker" + std::to_string(i))))
                    img->color = i < coloured ? app::GetColor2(kFace[static_cast<size_t>(i)])
                                              : look::kDisabled;
            const std::string picked = coloured < 9 ? kFace[static_cast<size_t>(coloured)] : "";
            for (const char* c : kPalette)
                if (Node* sw = screen->find_child(std::string("Swatch") + c))
                    sw->set_local_scale(glm::vec3(picked == c ? 1.3f : 1.0f));
        } else {
            // U turns: every 2.5 s the top row takes the colours of the row to its right.
            const int turns = static_cast<int>(time / 2.5f);
            const float within = std::fmod(time, 2.5f) / 2.5f;
            for (int i = 0; i < 9; ++i) {
                Node* st = face->find_child("Sticker" + std::to_string(i));
                platform::Image* img = PictureOf(st);
                if (!img) continue;
                if (i < 3) {
                    static const char* const kRing[] = {"F", "L", "B", "R"};
                    img->color = app::GetColor2(kRing[static_cast<size_t>(turns % 4)]);
                    RectOf(*st).anchored_position.x =
                        kSticker * static_cast<float>(i - 1) - 40 * std::sin(within * 3.14159f);
                }
            }
            if (platform::Image* arrow = PictureOf(face->find_child("Arrow"))) {
                arrow->set_sprite(Resources(), "Atlas/All/arrow_h");
                arrow->rotation = 180;  // U moves the front's top row to the left
            }
        }
    }
}

void PanelHelp::on_enable() {
    FillTexts();
    closing_.stop();
    for (const char* t : kTutorials) {
        SetPlaying(t, false);
        if (auto* video = Video(t)) video->stop();
    }
    isPlaying = false;
    scroll_ = 0;
    Relayout();
    DrawTutorials();
    PlayClip(node(), "AnimHelpOpen");
}

void PanelHelp::on_disable() {
    for (const char* t : kTutorials)
        if (auto* video = Video(t)) video->stop();
}

void PanelHelp::update(const platform::FrameTime&) {
    if (runtime().input().screen_size() != laidOutFor_) Relayout();
    DrawTutorials();
}

bool PanelHelp::OnKey(const platform::KeyEvent& key) {
    using platform::Key;
    if (key.mods.ctrl || key.mods.alt) return true;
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

void PanelHelp::OnClick(const std::string& btn) {
    for (const char* t : kTutorials) {
        if (btn == HelpButton::kPlay + std::string(t)) {
            SetPlaying(t, true);
            if (auto* video = Video(t)) video->play();
            isPlaying = true;
            return;
        }
        if (btn == HelpButton::kPause + std::string(t)) {
            SetPlaying(t, false);
            if (auto* video = Video(t)) video->pause();
            return;
        }
    }
    if (btn == HelpButton::kClose) {
        if (closing_.running()) return;
        std::function<void()> closed = std::move(action);
        action = nullptr;
        if (closed) closed();
        PlayClip(node(), "AnimHelpClose");
        closing_ = After(node(), 0.35f, [this] { node().set_active(false); });
    }
}

}  // namespace ui
