#pragma once
// Wide windows: a screen built for the 1080-wide portrait canvas moves its controls into a
// column on the right and gives the room left of it (the stage) to the cube or the picture.
// A landscape canvas is always 1920 units high (see platform::Canvas), so the portrait
// heights hold in the column unchanged; only the horizontal places change.
#include <vector>

#include <glm/glm.hpp>

#include "platform/node.h"
#include "platform/rect_transform.h"

namespace platform {
class Runtime;
}

namespace ui {

// A canvas at least this much wider than high is laid out in landscape.
inline constexpr float kLandscapeAspect = 1.25f;
// The controls' column on the right of a landscape canvas (the portrait design is 1080).
inline constexpr float kColumnWidth = 1160;
inline constexpr float kPortraitWidth = 1080;

bool IsLandscape(const platform::Rect& canvas);
// The column on the right and the stage left of it, in canvas units.
platform::Rect ColumnRect(const platform::Rect& canvas);
platform::Rect StageRect(const platform::Rect& canvas);

// Moves and scales the pictures of the 3D scene (every camera that draws meshes): `shift`
// in device units, `zoom` about the shifted centre.
void SetSceneLens(platform::Runtime& runtime, glm::vec2 shift, float zoom = 1);
// The cameras still at that lens back to the plain picture (a screen that leaves undoes its
// own lens only, not one the next screen has set).
void ReleaseSceneLens(platform::Runtime& runtime, glm::vec2 shift, float zoom);
// The lens shift that centres the scene, drawn in the middle of the canvas, on the stage.
glm::vec2 StageShift(const platform::Rect& canvas);
// How much larger the cube is drawn on the stage than in the 1080-wide portrait design.
float StageZoom(const platform::Rect& canvas);

// The landscape places of some nodes of a screen, beside the portrait places they were built
// with. Apply() puts the one or the other in force whenever the canvas changes. Column and
// stage places are for children of a screen root that fills the canvas.
class LandscapeLayout {
  public:
    // The node keeps its portrait rectangle, measured on the 1080-wide design, inside the
    // column. Only its horizontal place changes, so that slides along y keep working.
    void InColumn(platform::Node& node);
    // The node is `size`, centred at `offset` from the stage's centre.
    void InStage(platform::Node& node, glm::vec2 size, glm::vec2 offset = {0, 0});
    // The node has this fixed place in its parent (as ui::Box places it).
    void Fixed(platform::Node& node, glm::vec2 anchor, glm::vec2 size, glm::vec2 position);

    // Puts the arrangement for `canvas` in force; true when the arrangement or the canvas
    // changed since the last call (or `force`).
    bool Apply(const platform::Rect& canvas, bool force = false);
    bool Landscape() const { return landscape_; }

  private:
    enum class Kind { Column, Stage, Fixed };
    // A rectangle transform's fields.
    struct Place {
        glm::vec2 anchor_min{0.5f}, anchor_max{0.5f}, pivot{0.5f}, position{0}, size{0};
    };
    struct Entry {
        platform::NodeRef node;
        Kind kind = Kind::Column;
        Place portrait;  // as built
        glm::vec2 anchor{0.5f}, size{0}, position{0};
    };
    Entry& Add(platform::Node& node, Kind kind);
    void Put(Entry& e, const platform::Rect& canvas) const;
    std::vector<Entry> entries_;
    bool landscape_ = false;
    bool applied_ = false;
    glm::vec2 size_{0};
};

}  // namespace ui
