#include "ui/panel_help.h"

#include <cmath>

#include "app/launcher/usage.h"
#include "app/text_ids.h"
#include "platform/layout.h"
#include "ui/ui_kit.h"

namespace ui {
namespace {

using platform::Channel;
using platform::Node;

constexpr int kTexts[] = {app::TextId::kHelp,
                          app::TextId::kHelpTutorials,
                          app::TextId::kHelpScanning,
                          app::TextId::kHelpColouring,
                          app::TextId::kHelpFollowing,
                          app::TextId::kHelpScanStep1,
                          app::TextId::kHelpScanStep2,
                          app::TextId::kHelpScanStep3,
                          app::TextId::kHelpScanStep4,
                          app::TextId::kHelpScanStep5,
                          app::TextId::kHelpManualStep1,
                          app::TextId::kHelpManualStep2,
                          app::TextId::kHelpManualStep3,
                          app::TextId::kHelpSolveStep1,
                          app::TextId::kHelpSolveStep2};

// One tutorial block: title, a picture area with a mask, play/pause and a progress slider.
Node& Tutorial(Node& content, const std::string& name, float y, PanelHelp& panel, int titleId) {
    Node& block = Box(content, name, anchor::kTop, {1000, 560}, {0, y});
    Picture(block, {1, 1, 1, 0.05f}).raycast_target = false;
    Node& title = Box(block, "Title", anchor::kTop, {960, 80}, {0, -45});
    Label(title, "", 46);
    panel.RegisterText(title, titleId);
    Node& screen = Box(block, "Screen", anchor::kCentre, {560, 320}, {0, 10});
    Picture(screen, {0, 0, 0, 1}).raycast_target = false;
    Node& mask = Fill(screen, "Mask");
    Picture(mask, {0.2f, 0.2f, 0.22f, 1}).raycast_target = false;
    MakeButton(block, HelpButton::kPlay + name, {0, 0}, {150, 110}, {100, 65}, ">", look::kAccent);
    MakeButton(block, HelpButton::kPause + name, {0, 0}, {150, 110}, {100, 65}, "||",
               look::kDisabled);
    Node& slider = Box(block, "Slider" + name, anchor::kBottom, {680, 40}, {90, 65});
    Picture(slider, look::kDisabled);
    slider.add_component<platform::Slider>().interactable = false;
    return block;
}

}  // namespace

std::unique_ptr<Node> BuildPanelHelp(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Help));
    root->add_component<platform::RectTransform>().set_stretch();
    Picture(*root, {0.05f, 0.06f, 0.07f, 0.98f});
    PanelHelp& panel = root->add_component<PanelHelp>();
    panel.Attach(host);
    Node& header = Box(*root, "Header", anchor::kTop, {1080, 180}, {0, -90});
    Label(header, "", 60);
    panel.RegisterText(header, kTexts[0]);
    MakeButton(*root, HelpButton::kClose, anchor::kTopRight, {150, 150}, {-95, -90}, "X",
               look::kClear, look::kWhite, 60);
    Node& content = Box(*root, "Content", anchor::kTop, {1080, 1700}, {0, -1050});
    Node& intro = Box(content, "Intro", anchor::kTop, {1000, 80}, {0, -40});
    Label(intro, "", 38);
    panel.RegisterText(intro, kTexts[1]);

    Node& scan = Tutorial(content, "Scan", -390, panel, kTexts[2]);
    // The scanning tutorial's pieces: a face that comes in front of the camera.
    Node& face = Box(ChildPart(scan, "Screen"), "Piece", anchor::kCentre, {200, 200});
    Picture(face, {0.15f, 0.69f, 0.15f, 1}).raycast_target = false;
    Tutorial(content, "Manual", -970, panel, kTexts[3]);
    Tutorial(content, "Solution", -1550, panel, kTexts[4]);
    for (int i = 5; i < 15; ++i) {
        const char* block = i < 10 ? "Scan" : i < 13 ? "Manual" : "Solution";
        Node& steps = Part(content, block);
        Node& line = Box(steps, "Step" + std::to_string(i - 4), anchor::kBottom, {960, 40},
                         {0, 130.0f + 34.0f * static_cast<float>((i - 5) % 5)});
        Label(line, "", 26, {0.8f, 0.8f, 0.8f, 1}, platform::TextAlign::Left);
        panel.RegisterText(line, kTexts[i]);
    }
    for (const char* name : {"Manual", "Solution"}) {
        auto& video =
            ChildPart(Part(content, name), "Screen").add_component<platform::VideoPlayer>();
        video.length = std::string(name) == "Manual" ? PanelHelp::kManualClipLength
                                                     : PanelHelp::kSolutionClipLength;
        video.looping = true;
    }
    auto& animator = root->add_component<platform::Animator>();
    animator.add_clip(Clip(
        "AnimHelp", 6.0f,
        {Keys("Content/Scan/Screen/Mask", Channel::Alpha, {{0, 1}, {0.5f, 0}, {5.5f, 0}, {6, 1}}),
         Keys("Content/Scan/Screen/Piece", Channel::AnchoredX,
              {{0, -300}, {1.5f, 0}, {4.5f, 0}, {6, 300}})},
        true));
    animator.add_clip(
        Clip("AnimHelpOpen", 0.3f, {Keys("", Channel::Alpha, {{0, 0}, {0.3f, 0.98f}})}));
    animator.add_clip(
        Clip("AnimHelpClose", 0.3f, {Keys("", Channel::Alpha, {{0, 0.98f}, {0.3f, 0}})}));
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

void PanelHelp::on_enable() {
    FillTexts();
    closing_.stop();
    for (const char* t : {"Scan", "Manual", "Solution"}) {
        SetPlaying(t, false);
        if (auto* s = Part(node(), std::string("Slider") + t).get_component<platform::Slider>())
            s->set_value(0, false);
    }
    SetShownAt(node(), "Content/Manual/Screen/Mask", true);
    SetShownAt(node(), "Content/Solution/Screen/Mask", true);
    isPlaying = false;
    if (auto* animator = node().get_component<platform::Animator>()) {
        animator->set_speed("AnimHelp", 1);
        animator->set_time("AnimHelp", 0);
        animator->stop("AnimHelp");
    }
    PlayClip(node(), "AnimHelpOpen");
}

void PanelHelp::on_disable() {
    for (const char* t : {"Manual", "Solution"})
        if (auto* video = Video(t)) video->stop();
    if (auto* animator = node().get_component<platform::Animator>()) animator->stop("AnimHelp");
}

void PanelHelp::update(const platform::FrameTime&) {
    for (const char* t : {"Manual", "Solution"}) {
        auto* video = Video(t);
        auto* slider = Part(node(), std::string("Slider") + t).get_component<platform::Slider>();
        if (video && slider && video->is_playing() && video->length > 0)
            slider->set_value(video->time() / video->length, false);
    }
    auto* animator = node().get_component<platform::Animator>();
    auto* slider = Part(node(), "SliderScan").get_component<platform::Slider>();
    if (animator && slider && animator->is_playing("AnimHelp")) {
        const float length = animator->length("AnimHelp");
        if (length > 0)
            slider->set_value(std::fmod(animator->time("AnimHelp"), length) / length, false);
    }
}

void PanelHelp::OnClick(const std::string& btn) {
    auto* animator = node().get_component<platform::Animator>();
    if (btn == HelpButton::kPlayScan) {
        SetPlaying("Scan", true);
        if (!animator) return;
        if (isPlaying) {
            animator->set_speed("AnimHelp", 1);
        } else {
            isPlaying = true;
            animator->play("AnimHelp");
        }
    } else if (btn == HelpButton::kPauseScan) {
        SetPlaying("Scan", false);
        if (animator) animator->set_speed("AnimHelp", 0);
    } else if (btn == HelpButton::kPlayManual) {
        SetPlaying("Manual", true);
        if (auto* video = Video("Manual")) video->play();
        mask_.stop();
        mask_ = After(node(), 0.2f,
                      [this] { SetShownAt(node(), "Content/Manual/Screen/Mask", false); });
    } else if (btn == HelpButton::kPauseManual) {
        SetPlaying("Manual", false);
        if (auto* video = Video("Manual")) video->pause();
    } else if (btn == HelpButton::kPlaySolution) {
        SetPlaying("Solution", true);
        if (auto* video = Video("Solution")) video->play();
        SetShownAt(node(), "Content/Solution/Screen/Mask", false);
    } else if (btn == HelpButton::kPauseSolution) {
        SetPlaying("Solution", false);
        if (auto* video = Video("Solution")) video->pause();
    } else if (btn == HelpButton::kClose) {
        if (closing_.running()) return;
        std::function<void()> closed = std::move(action);
        action = nullptr;
        if (closed) closed();
        PlayClip(node(), "AnimHelpClose");
        closing_ = After(node(), 0.35f, [this] { node().set_active(false); });
    }
}

}  // namespace ui
