#pragma once
// Turns a scene into the frame's draw list. The order: scene cameras by depth (each clears
// to its background when it clears, then draws the meshes when it draws meshes); the
// canvases below sort order 0 right after the first camera's clear (behind the meshes); the
// other canvases by sort order; the debug console when shown. In a canvas, a node draws its
// pictures and texts, then its children in order; inactive nodes are left out, and a
// disabled Selectable dims its subtree by its disabled_tint. Texts are laid out with the
// backend's font metrics at the pixel size the window shows them.
#include <glm/glm.hpp>

#include "platform/draw_list.h"
#include "platform/font_metrics.h"
#include "platform/scene.h"

namespace platform {

// Fills `out` (its storage is reused) for a drawable of `drawable` pixels.
void build_draw_list(Scene& scene, glm::ivec2 drawable, FontMetrics& metrics, DrawList& out);

}  // namespace platform
