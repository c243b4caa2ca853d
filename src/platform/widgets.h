#pragma once
// Retained widgets on the rectangle tree: pictures and texts (graphics), buttons, toggles
// with groups, sliders, and pointer handlers. Widgets hold state only; UiEvents feeds them
// the pointer and the backend draws them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/resources.h"

namespace platform {

// Something drawn in the widget tree; with raycast_target it can take the pointer.
class Graphic : public Component {
  public:
    glm::vec4 color{1, 1, 1, 1};
    bool raycast_target = true;
};

// A picture that code fills, such as the camera preview: rows are stored bottom-up (row 0
// is the bottom row); raise `version` after changing the pixels so a renderer re-uploads.
struct Texture {
    cv::Mat rgba;  // CV_8UC4
    std::uint64_t version = 0;
};

class Image : public Graphic {
  public:
    // Drawn instead of the sprite when set.
    std::shared_ptr<Texture> texture;
    // The sprite drawn (null: a plain rectangle in `color`); the name is kept for lookups.
    std::shared_ptr<const Sprite> sprite;
    std::string sprite_name;
    // Degrees about the picture's own z axis (counter-clockwise on screen).
    float rotation = 0;

    // Looks the sprite up by name; false (and no change) when it cannot be had.
    bool set_sprite(Resources& resources, const std::string& name);
    // Gives the node's RectTransform the sprite's size in pixels.
    void set_native_size();
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
  public:
    Text() { raycast_target = false; }
    std::string text;  // may hold rich-text tags
    float font_size = 40;
    TextAlign align = TextAlign::Center;
};

// Base of the widgets that react to the pointer. A disabled one is drawn with its graphic's
// colour multiplied by disabled_tint.
class Selectable : public Component {
  public:
    bool interactable = true;
    glm::vec4 disabled_tint{0.78431374f, 0.78431374f, 0.78431374f, 0.5f};
    bool pressed() const { return pressed_; }

  private:
    friend class UiEvents;
    bool pressed_ = false;
};

class Button : public Selectable {
  public:
    std::function<void()> on_click;
    // Runs the click as a pointer release would (nothing when not interactable or hidden).
    bool click();
};

class ToggleGroup : public Component {
  public:
    bool allow_switch_off = false;
};

class Toggle : public Selectable {
  public:
    ToggleGroup* group = nullptr;
    std::function<void(bool)> on_value_changed;

    bool is_on() const { return on_; }
    // Sets the state; with `notify`, on_value_changed runs when the state changes. Turning a
    // grouped toggle on turns the others of its group off (they are notified too).
    void set_is_on(bool on, bool notify = true);
    // A tap: on, or off when allowed.
    bool click();

  private:
    bool on_ = false;
};

class Slider : public Selectable {
  public:
    float min_value = 0;
    float max_value = 1;
    std::function<void(float)> on_value_changed;

    float value() const { return value_; }
    float normalized() const;
    void set_value(float v, bool notify = true);  // clamped; NaN is ignored

  private:
    float value_ = 0;
};

// Clips what its node's children draw to the node's rectangle (a scrolling list's viewport).
class RectMask : public Component {};

// Its node hides the siblings before it: while the node is active they are not drawn (a
// screen that covers the screens beneath, windows in it included).
class CoversSiblingsBelow : public Component {};

// Receives pointer presses and releases on its node's rectangle.
class PointerHandler : public Component {
  public:
    std::function<void()> on_down;
    std::function<void()> on_up;
};

// Every Button and Toggle under `root` (inactive ones included) reports clicks to `handler`
// with its node, which screens dispatch by name.
void bind_clicks(Node& root, const std::function<void(Node&)>& handler);
// Clicks the active, interactable button of that name under `root`; false when there is none.
bool click_by_name(Node& root, const std::string& name);

}  // namespace platform
