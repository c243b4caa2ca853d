#pragma once
// Feeds the pointer to the widget tree once per frame: the topmost graphic under the pointer
// that takes rays picks the widget (its own node or the nearest ancestor with a Button,
// Toggle, Slider, PointerHandler or ScrollList). A release over the pressed widget clicks
// it; dragging a slider sets its value; dragging in a list scrolls it and cancels the press.
#include <glm/glm.hpp>

#include "platform/node.h"
#include "platform/rect_transform.h"

namespace platform {

class Input;
class Scene;

class UiEvents {
  public:
    // Canvas units the pointer may travel before a press becomes a drag.
    static constexpr float kDragThreshold = 20;

    void process(Scene& scene, const Input& input);
    // The pointer was over a graphic that takes rays at its last press.
    bool pointer_over_ui() const { return over_ui_; }
    // The topmost ray-taking graphic's node under a screen point, or null.
    static Node* pick(Scene& scene, glm::vec2 screen_point, glm::ivec2 screen);

  private:
    NodeRef pressed_;
    NodeRef list_;
    glm::vec2 press_at_{0};
    float list_offset_at_press_ = 0;
    bool dragging_ = false;
    bool over_ui_ = false;
};

}  // namespace platform
