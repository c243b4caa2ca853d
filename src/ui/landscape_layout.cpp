/*
 * Splits a wide canvas into a control column on the right and a stage on the left, and moves nodes
 * and cameras to suit. The rectangle, shift and zoom functions work from the canvas alone; the
 * lens functions write the result to the scene's cameras. LandscapeLayout collects nodes through
 * InColumn, InStage and Fixed, and Apply puts each one in its place. Nodes have to be added before
 * the first Apply, since that call records the portrait places that Put later restores.
 */
#include "ui/landscape_layout.h"

#include <algorithm>

#include "platform/runtime.h"
#include "platform/scene_camera.h"

namespace ui {
namespace {

using platform::Node;
using platform::RectTransform;

}  // namespace

// A canvas 1920 high counts as landscape from a width of 2400.
bool IsLandscape(const platform::Rect& canvas) {
    return canvas.size.x >= canvas.size.y * kLandscapeAspect;
}

// On a canvas from 0 to 3000 the column runs from 1840 to 3000 and the stage from 0 to 1840. A
// canvas narrower than the column is all column, and its stage has no width.
platform::Rect ColumnRect(const platform::Rect& canvas) {
    const float width = std::min(kColumnWidth, canvas.size.x);
    return {{canvas.max().x - width, canvas.min.y}, {width, canvas.size.y}};
}

platform::Rect StageRect(const platform::Rect& canvas) {
    const platform::Rect column = ColumnRect(canvas);
    return {canvas.min, {column.min.x - canvas.min.x, canvas.size.y}};
}

glm::vec2 StageShift(const platform::Rect& canvas) {
    const float x = StageRect(canvas).center().x - canvas.center().x;
    // Device units span 2 across the canvas, hence the factor. With a canvas from 0 to 3000 the
    // stage's centre is 920 and the canvas's 1500, so the shift is 2 * -580 / 3000, about -0.39.
    return {2 * x / std::max(canvas.size.x, 1.0f), 0};
}

float StageZoom(const platform::Rect& canvas) {
    const platform::Rect stage = StageRect(canvas);
    // A stage of 1840 x 1920 gives min(1840, 1536) / 1080, about 1.42.
    return std::clamp(std::min(stage.size.x, stage.size.y * 0.8f) / kPortraitWidth, 1.0f, 1.6f);
}

void SetSceneLens(platform::Runtime& runtime, glm::vec2 shift, float zoom) {
    for (platform::SceneCamera* camera :
         runtime.scene().root().find_components<platform::SceneCamera>(true))
        if (camera->draws_meshes) {
            camera->lens_shift = shift;
            camera->lens_zoom = zoom;
        }
}

// The values are compared exactly, so the caller has to pass the same shift and zoom it gave to
// SetSceneLens, not ones worked out again for a changed canvas.
void ReleaseSceneLens(platform::Runtime& runtime, glm::vec2 shift, float zoom) {
    for (platform::SceneCamera* camera :
         runtime.scene().root().find_components<platform::SceneCamera>(true))
        if (camera->lens_shift == shift && camera->lens_zoom == zoom) {
            camera->lens_shift = {0, 0};
            camera->lens_zoom = 1;
        }
}

// The reference points into the vector and is good only until the next Add, so callers fill the
// entry in at once.
LandscapeLayout::Entry& LandscapeLayout::Add(Node& node, Kind kind) {
    Entry& e = entries_.emplace_back();
    e.node = node.ref();
    e.kind = kind;
    return e;
}

void LandscapeLayout::InColumn(Node& node) {
    Add(node, Kind::Column);
}

void LandscapeLayout::InStage(Node& node, glm::vec2 size, glm::vec2 offset) {
    Entry& e = Add(node, Kind::Stage);
    e.size = size;
    e.position = offset;
}

void LandscapeLayout::Fixed(Node& node, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    Entry& e = Add(node, Kind::Fixed);
    e.anchor = anchor;
    e.size = size;
    e.position = position;
}

bool LandscapeLayout::Apply(const platform::Rect& canvas, bool force) {
    const bool wide = IsLandscape(canvas);
    if (!force && applied_ && wide == landscape_ && canvas.size == size_) return false;
    // Recorded once, before the first Put, even when force is set; a later reading would take
    // landscape places for portrait ones.
    if (!applied_)  // the places as built are the portrait ones
        for (Entry& e : entries_)
            if (Node* n = e.node.get())
                if (auto* rect = n->get_component<RectTransform>())
                    e.portrait = {rect->anchor_min, rect->anchor_max, rect->pivot,
                                  rect->anchored_position, rect->size_delta};
    applied_ = true;
    landscape_ = wide;
    size_ = canvas.size;
    for (Entry& e : entries_) Put(e, canvas);
    return true;
}

void LandscapeLayout::Put(Entry& e, const platform::Rect& canvas) const {
    Node* node = e.node.get();
    if (!node) return;
    auto* rect = node->get_component<RectTransform>();
    if (!rect) return;
    const Place& p = e.portrait;
    if (!landscape_) {
        rect->anchor_min.x = p.anchor_min.x, rect->anchor_max.x = p.anchor_max.x;
        rect->pivot.x = p.pivot.x;
        rect->anchored_position.x = p.position.x;
        rect->size_delta.x = p.size.x;
        if (e.kind == Kind::Column) return;  // its vertical place never changed
        rect->anchor_min.y = p.anchor_min.y, rect->anchor_max.y = p.anchor_max.y;
        rect->pivot.y = p.pivot.y;
        rect->anchored_position.y = p.position.y;
        rect->size_delta.y = p.size.y;
        return;
    }
    switch (e.kind) {
        case Kind::Column: {
            // Where it stands on the 1080-wide design, then the same inside the column.
            const float from = p.anchor_min.x * kPortraitWidth;
            const float to = p.anchor_max.x * kPortraitWidth;
            const float width = std::max(0.0f, to - from + p.size.x);
            const float left = from + (to - from) * p.pivot.x + p.position.x - width * p.pivot.x;
            const float inset = (ColumnRect(canvas).size.x - kPortraitWidth) / 2;
            rect->anchor_min.x = rect->anchor_max.x = 1;
            rect->size_delta.x = width;
            rect->anchored_position.x =
                left + width * p.pivot.x - kPortraitWidth - inset;  // from the right edge
            break;
        }
        case Kind::Stage:
            // The stage centre's x is used as the distance from the parent's left edge, so the
            // canvas is taken to start at x = 0.
            rect->set_fixed({0, 0.5f}, e.size,
                            {StageRect(canvas).center().x + e.position.x, e.position.y});
            rect->pivot = {0.5f, 0.5f};
            break;
        case Kind::Fixed:
            rect->set_fixed(e.anchor, e.size, e.position);
            rect->pivot = {0.5f, 0.5f};
            break;
    }
}

}  // namespace ui
