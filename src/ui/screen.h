#pragma once
// Base of the screens: clicks of every button and toggle under the screen dispatched by name,
// text fields filled from the localisation table, named animation clips and routines that
// end with the screen.
#include <functional>
#include <string>
#include <vector>

#include "app/launcher/screen_host.h"
#include "app/launcher/system_settings_page.h"
#include "app/solve/solve_road.h"
#include "platform/animation.h"
#include "platform/input_events.h"
#include "platform/layout.h"
#include "platform/node.h"
#include "platform/routines.h"
#include "platform/widgets.h"

namespace ui {

// Button names several screens share; the default keys and the shortcut tooltips answer to
// them, and each screen's button struct names its own through these.
struct SharedButton {
    static constexpr const char* kBack = "Button_Back";
    static constexpr const char* kClose = "Button_Close";
    static constexpr const char* kHelp = "Button_Help";
    static constexpr const char* kNext = "Button_Next";
    static constexpr const char* kPrevious = "Button_Previous";
    static constexpr const char* kPlay = "Button_Play";
    static constexpr const char* kShare = "Button_Share";
    static constexpr const char* kStart = "Button_Start";
};

class Screen {
  public:
    // A screen that only draws; it has no texts and no runtime.
    Screen() = default;
    // The texts and the runtime every other screen uses; the other parts come as the bases
    // of ui/screen_parts.h.
    Screen(const app::TextSource& texts, platform::Runtime& runtime)
        : texts_(&texts), runtime_(&runtime) {}
    virtual ~Screen() = default;

    virtual void OnClick(const std::string& btn) { (void)btn; }
    // Writes the remembered texts again, as after a change of language.
    virtual void RefreshTexts() { FillTexts(); }
    virtual void OnToggleValue(platform::Toggle& tog) { (void)tog; }

    // Desktop input, routed to the shown screens from the top of the drawing order down
    // until one answers true (ui/input_router.h). The default key answer presses the
    // screen's own shown buttons: Esc its close or back button, F1 its help button, Enter
    // its start or next button.
    virtual bool OnKey(const platform::KeyEvent& key);
    // Whether a key this screen did not take goes on to the screen below; by default no
    // screen lets keys through to one it covers.
    virtual bool PassesOn(const platform::KeyEvent& key) const {
        (void)key;
        return false;
    }
    virtual bool OnWheel(const platform::WheelEvent& wheel) {
        (void)wheel;
        return false;
    }
    virtual bool OnDrag(const platform::DragEvent& drag) {
        (void)drag;
        return false;
    }
    virtual bool OnDoubleClick(const platform::DoubleClickEvent& click) {
        (void)click;
        return false;
    }

    // Binds every button and toggle under `root` to OnClick / OnToggleValue (and remembers
    // `root` as the screen's root for the default key answers).
    void BindClicks(platform::Node& root);
    // Remembers that the text of `node` is localisation text `id`; throws std::logic_error on
    // a screen built without texts, which could never fill it.
    void RegisterText(platform::Node& node, app::TextId id);

  protected:
    // Presses the button named `name` under the root when it is shown and interactable, as a
    // click would; false otherwise.
    bool PressShown(const std::string& name);
    // Whether a screen point (pixels) lies over the shown node `node`.
    bool Over(const platform::Node& node, glm::vec2 screenPoint) const;
    // Writes every remembered text in the system language (through `format` when given).
    void FillTexts(const std::string& format = {});

    // The runtime; a screen built without one (one that only draws) must not ask for it.
    platform::Runtime& runtime() const;
    const app::TextSource* texts() const { return texts_; }
    // The text of `id`; throws std::logic_error on a screen built without texts.
    std::string Text(app::TextId id) const;
    platform::Resources& Resources() const;
    // The arrow picture of a step button in its active or inactive look (`back`: the
    // left-pointing one of a previous button).
    void SetArrow(platform::Image& img, bool active, bool back = false) const;

    // Runs `action` after `seconds` of frame time unless `owner` is gone by then.
    platform::RoutineHandle After(platform::Node& owner, float seconds,
                                  std::function<void()> action) const;

  private:
    const app::TextSource* texts_ = nullptr;
    platform::Runtime* runtime_ = nullptr;
    platform::NodeRef root_;
    std::vector<std::pair<platform::NodeRef, app::TextId>> textIds_;
};

// A button's look and interactivity as the step buttons use it: `forceColor` tints it with
// the solve green, else black when active and grey when not.
void SetBtnActive(platform::Node& btn, bool active, bool forceColor = false);

// The arrow sprite of a step button: "Atlas/All/img_nexton" or "Atlas/All/img_nextoff"
// ("img_prevon" / "img_prevoff" for `back`).
void SetArrowSprite(platform::Resources& resources, platform::Image& img, bool active,
                    bool back = false);
// SetBtnActive, with the button's "Arrow" picture in its active or inactive look (pointing
// left on a "...Previous" button).
void SetStepButton(platform::Resources& resources, platform::Node& btn, bool active,
                   bool forceColor = false);
// The label of a button (the next button's "next" or "solve").
void SetButtonLabel(platform::Node& btn, const std::string& label);

// The fade-in and fade-out ("AnimFadeIn", "AnimFadeOut", which also hides the node at its
// end) of a full-screen panel whose own picture has `alpha`.
void AddFadeClips(platform::Node& node, float alpha);

// Plays `clip` on the animator of `node` (nothing when it has none or no such clip).
void PlayClip(platform::Node& node, const std::string& clip);

// Clip building: one track of keys on a child path and channel.
platform::Track Keys(const std::string& path, platform::Channel channel,
                     std::vector<platform::Keyframe> keys);
platform::AnimationClip Clip(const std::string& name, float length,
                             std::vector<platform::Track> tracks, bool loop = false,
                             std::vector<platform::ClipEvent> events = {});

}  // namespace ui
