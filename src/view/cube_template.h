#pragma once
// The three cube views, built in code and registered as the scene templates "solver2x2x2",
// "solver3x3x3" and "solver4x4x4". A view's root carries its SolverN component and its
// RotateLayersN engine; under it hang the fifteen pivots (at their angle-0 orientations) and
// the N^3 cubelets in slot order, black plastic boxes whose outer faces carry sticker tiles.
// Each sticker is a touch target named by its number 1 ... 6*N*N, face by face in the order
// U, L, F, R, B, D, each face in its own sticker order (the sticker model's numbering).
#include <functional>
#include <memory>
#include <string>

#include "platform/node.h"
#include "platform/scene.h"

namespace platform {
class Input;
class Runtime;
class Scheduler;
}  // namespace platform

namespace view {

// Overall edge length of every view, scene units.
constexpr float kCubeViewSize = 3.0f;

// The template name of an order: "solver2x2x2", ...; throws std::invalid_argument unless
// 2 <= n <= 4.
std::string CubeTemplateName(int n);
// What a view works with while it runs: the scene its taps are cast into, the pointer and keys,
// the routines its turns run on and the playback speed. A view without them stands still: it
// takes no taps and turns no layers.
struct CubeViewContext {
    platform::Scene* scene = nullptr;
    platform::Input* input = nullptr;
    platform::Scheduler* routines = nullptr;
    std::function<float()> solveSpeed;  // left empty: 1
};

// A fresh view of order n (2, 3 or 4); throws std::invalid_argument otherwise.
std::unique_ptr<platform::Node> MakeCubeView(int n, const CubeViewContext& context = {});
// Registers the three views, each made with the runtime's scene, input and routines and its
// stored "SolveSpeed" (default 1).
void RegisterCubeTemplates(platform::Runtime& runtime);

}  // namespace view
