#pragma once
// Base of the screens: clicks of every button and toggle under the screen dispatched by name,
// text fields filled from the localisation table, named animation clips and routines that
// end with the screen.
#include <functional>
#include <string>
#include <vector>

#include "app/launcher/game_launcher.h"
#include "platform/animation.h"
#include "platform/layout.h"
#include "platform/node.h"
#include "platform/routines.h"
#include "platform/widgets.h"

namespace ui {

class Screen {
  public:
    virtual ~Screen() = default;

    virtual void OnClick(const std::string& btn) { (void)btn; }
    virtual void OnToggleValue(platform::Toggle& tog) { (void)tog; }

  protected:
    // Binds every button and toggle under `root` to OnClick / OnToggleValue.
    void BindClicks(platform::Node& root);
    // Remembers that the text of `node` is localisation text `id`.
    void TextId(platform::Node& node, int id);
    // Writes every remembered text in the system language (through `format` when given).
    void FillTexts(const std::string& format = {});

    static app::GameLauncher& Launcher() { return app::GameLauncher::Instance(); }
    // The screen component of that name among the launcher's screens, or null.
    template <class T>
    static T* FindScreen(const std::string& name) {
        auto& panels = Launcher().panels;
        auto it = panels.find(name);
        platform::Node* node = it == panels.end() ? nullptr : it->second.get();
        return node ? node->get_component<T>() : nullptr;
    }
    static std::string Text(int id);
    static platform::Resources& Resources();

    // Runs `action` after `seconds` of frame time unless `owner` is gone by then.
    static platform::RoutineHandle After(platform::Node& owner, float seconds,
                                         std::function<void()> action);

  private:
    std::vector<std::pair<platform::NodeRef, int>> texts_;
};

// A button's look and interactivity as the step buttons use it: `forceColor` tints it with
// the solve green, else black when active and grey when not.
void SetBtnActive(platform::Node& btn, bool active, bool forceColor = false);

// SetBtnActive, with the button's "Arrow" picture in its active or inactive look.
void SetStepButton(platform::Node& btn, bool active, bool forceColor = false);
// The next button's label: "next" (text 10010) or "solve" (text 10011).
void SetNextLabel(platform::Node& btn, bool next);

// The fade-in and fade-out ("AnimShopIn", "AnimShopOut", which also hides the node at its
// end) of a full-screen panel whose own picture has `alpha`.
void AddShopClips(platform::Node& node, float alpha);

// Plays `clip` on the animator of `node` (nothing when it has none or no such clip).
void PlayClip(platform::Node& node, const std::string& clip);

// Clip building: one track of keys on a child path and channel.
platform::Track Keys(const std::string& path, platform::Channel channel,
                     std::vector<platform::Keyframe> keys);
platform::AnimationClip Clip(const std::string& name, float length,
                             std::vector<platform::Track> tracks, bool loop = false,
                             std::vector<platform::ClipEvent> events = {});

}  // namespace ui
