#pragma once
// Tooltips with the keyboard shortcut of the button under the pointer: after the pointer
// rests on a button with a shortcut for kDelay seconds, a small label shows the key next to
// it until the pointer leaves or presses.
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/node.h"

namespace platform {
class Runtime;
}

namespace ui {

// The shortcut shown for a button name ("Space", "F1", ...); empty when it has none.
std::string ShortcutOf(const std::string& buttonName);

// A button whose screen gives it other keys than its name's usual ones.
struct ShortcutHint : platform::Component {
    explicit ShortcutHint(std::string k) : keys(std::move(k)) {}
    std::string keys;
};

// The shortcut shown for a button: its own hint, else its name's.
std::string ShortcutOf(const platform::Node& button);

class Tooltips {
  public:
    static constexpr float kDelay = 0.6f;

    // One frame: `delta` seconds since the last.
    void Update(platform::Runtime& runtime, float delta);
    // The tooltip node while one shows, else null.
    platform::Node* shown() const;

  private:
    void Hide();

    platform::NodeRef hovered_;
    platform::NodeRef tip_;
    float rested_ = 0;
    glm::vec2 lastPointer_{-1};
};

// Adds the tooltips to the runtime's frame (a late pass).
void InstallTooltips(platform::Runtime& runtime);

}  // namespace ui
