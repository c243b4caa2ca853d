#pragma once
// The widget rectangle tree. A Canvas marks the root of a screen layout on the reference
// canvas: the largest scale at which 1080 x 1920 units fit the screen, so a portrait layout
// is whole in any window (a wider window gives more width, a longer one more height); a
// RectTransform places a node
// inside its parent's rectangle by anchors, pivot, anchored position and size delta.
// Canvas units have the origin at the bottom left, y up. A node without a RectTransform
// under a canvas takes its parent's rectangle.
#include <optional>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace platform {

struct Rect {
    glm::vec2 min{0};
    glm::vec2 size{0};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    // Drawing order between canvases: higher sorts later (on top). Canvases below 0 are
    // drawn behind the 3D scene (the camera preview), the others over it.
    int sort_order = 0;
    // Screen pixels per canvas unit, and the canvas rectangle, for a screen size.
    static float scale_for(glm::ivec2 screen);
    static Rect rect_for(glm::ivec2 screen);
};

class RectTransform : public Component {
  public:
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchored_position{0};
    glm::vec2 size_delta{100, 100};

    // Anchors at one point of the parent with a fixed size.
    void set_fixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0});
    // Fills the parent's rectangle.
    void set_stretch();
    // The rectangle inside a parent rectangle (the node's scale shrinks it about the pivot).
    Rect compute(const Rect& parent, glm::vec2 scale = {1, 1}) const;
};

// The rectangle of a node in canvas units, or nullopt when it is not under a Canvas.
std::optional<Rect> canvas_rect(const Node& node, glm::ivec2 screen);
// The Canvas a node belongs to (itself or its nearest ancestor), or null.
Canvas* canvas_of(const Node& node);
// Canvas units from a screen point, and back.
glm::vec2 screen_to_canvas(glm::vec2 screen_point, glm::ivec2 screen);
glm::vec2 canvas_to_screen(glm::vec2 canvas_point, glm::ivec2 screen);
// A screen point in the local coordinates of a node's rectangle (origin at its pivot), as a
// marker placed with that anchored position would sit under it. nullopt: not on a canvas.
std::optional<glm::vec2> screen_to_rect_local(const Node& node, glm::vec2 screen_point,
                                              glm::ivec2 screen);

}  // namespace platform
