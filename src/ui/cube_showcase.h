#pragma once
// Shows the cube view small inside a window of a screen: the view turned so that the face of
// a chosen sticker faces the viewer in a three-quarter view (turned a little to the side, its
// top face tilted towards the viewer, upright on the screen), moved and scaled until every
// sticker is drawn inside the window. Put back puts the view where it was.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/node.h"
#include "platform/rect_transform.h"
#include "view/cube_view.h"

namespace ui {

class CubeShowcase {
  public:
    // Share of the window's smaller side the cube's drawing takes.
    static constexpr float kFill = 0.86f;
    // The three-quarter view: how far the face turns aside and down (the tangents of the
    // angles, about 24 and 27 degrees).
    static constexpr float kSideTurn = 0.45f;
    static constexpr float kTopTilt = 0.5f;

    ~CubeShowcase() { PutBack(); }

    // `window`: a node of a screen; `camera`: the camera that draws the view; `facing`: the
    // sticker object to turn towards the viewer (may be null). False when nothing is placed.
    bool Place(platform::Node& viewNode, const view::CubletDict& stickers,
               const platform::Node& window, const platform::Node& camera,
               const platform::Node* facing, glm::ivec2 screen);
    void PutBack();
    // The world turn that brings the face of `facing` towards the camera in that view.
    static glm::quat ThreeQuarterTurn(const platform::Node& viewNode, const platform::Node& facing,
                                      const platform::Node& camera);
    bool Placed() const { return view_.get() != nullptr; }

    // The screen rectangle (pixels, y up) that the view's stickers are drawn in.
    static platform::Rect DrawnRect(const view::CubletDict& stickers, const platform::Node& camera,
                                    glm::ivec2 screen);
    // The screen rectangle (pixels, y up) of a node on a canvas.
    static platform::Rect ScreenRect(const platform::Node& node, glm::ivec2 screen);

  private:
    // Scales and moves the view until its drawing fits the middle of `target` (pixels).
    static void FitInto(platform::Node& viewNode, const view::CubletDict& stickers,
                        const platform::Node& camera, const platform::Rect& target,
                        glm::ivec2 screen);

    platform::NodeRef view_;
    glm::vec3 position_{0}, scale_{1};
    glm::quat rotation_{1, 0, 0, 0};
};

}  // namespace ui
