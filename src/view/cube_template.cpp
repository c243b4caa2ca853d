/*
 * Builds a complete cube view as a node tree and registers one template per order. MakeCubeView
 * creates the root, the engine with its layer pivots, the cubelets in slot order, and then the
 * stickers as children of the cubelets. Slot numbers tie the steps together: they index both the
 * engine's cubelet list and the local one used to attach stickers. The sticker lists gathered by
 * face go to the solver component last.
 */
#include "view/cube_template.h"

#include <cmath>
#include <stdexcept>

#include "platform/mesh.h"
#include "platform/rotation.h"
#include "platform/runtime.h"
#include "platform/scene_camera.h"
#include "view/cube_collider.h"
#include "view/cube_geometry.h"
#include "view/cube_view.h"
#include "view/materials.h"
#include "view/rotate_layers_sizes.h"
#include "view/sticker_tile.h"

namespace view {
namespace {

using platform::Node;

// The shares are relative to one cubelet spacing, which is 1.5, 1 or 0.75 scene units for orders
// 2, 3 and 4, so all three views keep the same proportions.
constexpr float kBodyShare = 0.97f;     // cubelet body over the cubelet spacing
constexpr float kStickerShare = 0.86f;  // sticker side over the spacing
constexpr float kStickerDepth = 0.02f;
constexpr float kStickerRadius = 0.12f;

// Both public functions that take an order call this first; add_engine and add_solver rely on it,
// since they treat whatever is not 2 or 3 as 4.
void check_order(int n) {
    if (n < 2 || n > 4) throw std::invalid_argument("cube views exist for orders 2 to 4");
}

// The sides are matched by name, so the view's side order need not agree with the numeric order of
// EFaceName.
cube::EFaceName face_of(Side side) {
    switch (side) {
        case Side::U:
            return cube::EFaceName::Up;
        case Side::L:
            return cube::EFaceName::Left;
        case Side::F:
            return cube::EFaceName::Front;
        case Side::R:
            return cube::EFaceName::Right;
        case Side::B:
            return cube::EFaceName::Back;
        case Side::D:
            return cube::EFaceName::Down;
    }
    return cube::EFaceName::Up;
}

RotateLayers& add_engine(Node& root, int n) {
    if (n == 2) return root.add_component<RotateLayers2x2x2>();
    if (n == 3) return root.add_component<RotateLayers3x3x3>();
    return root.add_component<RotateLayers4x4x4>();
}

CubeView& add_solver(Node& root, int n) {
    if (n == 2) return root.add_component<CubeView2x2x2>();
    if (n == 3) return root.add_component<CubeView3x3x3>();
    return root.add_component<CubeView4x4x4>();
}

// The sticker's orientation: its tile faces -z locally, so turn -z onto the normal.
glm::quat facing(const glm::vec3& normal) {
    // Example: for the Up normal (0, 1, 0) the dot product is 0 and the cross product is (1, 0,
    // 0), giving a quarter turn about +x, which carries -z to +y.
    const glm::vec3 from(0, 0, -1);
    const float d = glm::dot(from, normal);
    // Parallel and opposite normals are handled apart because their cross product is zero and
    // gives no axis. These are the R side (-z, no turn) and the L side (+z, half a turn about y).
    if (d > 0.999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    return platform::angle_axis(glm::degrees(std::acos(d)), glm::cross(from, normal));
}

void add_sticker(Node& cubelet, int number, const StickerPlace& place, const glm::vec3& centre,
                 float spacing, std::vector<platform::NodeRef>& face_list) {
    // One tile mesh, sized for a spacing of 1, serves every sticker of every order; the node's
    // scale brings it to the view's spacing.
    static const auto tile =
        platform::Mesh::rounded_tile(glm::vec2(kStickerShare), kStickerRadius * kStickerShare);
    Node& sticker = cubelet.create_child(std::to_string(number));
    // The position is relative to the cubelet, so the sticker travels with it. The surface is 0.5
    // spacings from the cubelet's centre and the offset adds 0.02, which puts the tile at 0.52,
    // clear of the body's face at 0.485.
    sticker.set_local_position((place.centre - centre) * spacing +
                               place.normal * (kStickerDepth * spacing));
    sticker.set_local_rotation(facing(place.normal));
    sticker.set_local_scale(glm::vec3(spacing));
    auto& renderer = sticker.add_component<platform::MeshRenderer>();
    renderer.mesh = tile;
    renderer.material = StickerMaterials::Default().matNone;
    auto& target = sticker.add_component<platform::TouchTarget>();
    target.size = {kStickerShare, kStickerShare, kStickerDepth * 2};
    sticker.add_component<StickerTile>(place.normal);
    face_list.push_back(sticker.ref());
}

}  // namespace

std::string CubeTemplateName(int n) {
    check_order(n);
    const std::string d = std::to_string(n);
    return "solver" + d + "x" + d + "x" + d;
}

std::unique_ptr<Node> MakeCubeView(int n, const CubeViewContext& context) {
    check_order(n);
    const float spacing = kCubeViewSize / static_cast<float>(n);
    const std::string d = std::to_string(n);
    auto root = std::make_unique<Node>("CubeView" + d + "x" + d + "x" + d);
    // The same angles as StickerPainter::ResetRotation, so a fresh view and a reset one face the
    // same way.
    root->set_local_euler({StickerPainter::kResetEuler[0], StickerPainter::kResetEuler[1],
                           StickerPainter::kResetEuler[2]});

    RotateLayers& engine = add_engine(*root, n);
    engine.scheduler = context.routines;
    engine.input = context.input;
    engine.solveSpeed = context.solveSpeed;
    for (Layer layer : all_layers()) {
        std::string name(layer_name(layer));
        // Lowers the first letter by ASCII arithmetic, which holds only while layer names begin
        // with a capital: 'U' becomes 'u'.
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        Node& pivot = root->create_child(name + "Layer");  // "uLayer" ... "rwLayer"
        pivot.set_local_rotation(pivot_orientation(layer, 0));
        engine.pivot(layer) = pivot.ref();
    }

    const auto body = platform::Mesh::box(glm::vec3(kBodyShare * spacing));
    std::vector<Node*> cubelets;
    for (int slot = 0; slot < n * n * n; ++slot) {
        Node& c = root->create_child("Cubelet_" + std::to_string(slot));
        c.set_local_position(slot_centre(n, slot) * spacing);
        // Interior cubelets get no mesh because they cannot be seen, but they still get a node and
        // a list entry, so that an index stays equal to its slot. In order 3 this is slot 9 + 3 +
        // 1 = 13.
        if (!is_interior(n, slot)) {
            auto& renderer = c.add_component<platform::MeshRenderer>();
            renderer.mesh = body;
            renderer.material = StickerMaterials::Default().plastic;
        }
        engine.cubeOriginal.push_back(c.ref());
        cubelets.push_back(&c);
    }

    CubletDict dict;
    // The number runs on across sides without restarting: in order 3, side F (k = 2) gets stickers
    // 19 to 27. The loop nesting of side, row and column fixes this numbering and the order within
    // each face list.
    int number = 1;
    for (int k = 0; k < kSideCount; ++k) {
        const Side side = static_cast<Side>(k);
        std::vector<platform::NodeRef>& list = dict[face_of(side)];
        for (int r = 0; r < n; ++r)
            for (int col = 0; col < n; ++col) {
                const StickerPlace place = sticker_place(n, side, r, col);
                add_sticker(*cubelets[static_cast<std::size_t>(place.slot)], number++, place,
                            slot_centre(n, place.slot), spacing, list);
            }
    }

    // Copied only once the list is full; at the start the current arrangement is the original one.
    engine.cube = engine.cubeOriginal;
    engine.rubiksCube = root->ref();
    engine.cubeletSize = spacing;
    // The lists must be in place before the first call of CubeView::painter(), which copies them
    // into the painter.
    add_solver(*root, n).cubletDict = std::move(dict);
    auto& collider = root->add_component<UCubeCollider>();  // a screen sets up its marker
    collider.scene = context.scene;
    collider.input = context.input;
    return root;
}

void RegisterCubeTemplates(platform::Runtime& runtime) {
    platform::SettingsStore& settings = runtime.settings();
    // The templates copy this context, but it holds pointers and a reference to the settings, so
    // the runtime must outlive the views. Each call of the speed function reads the store again,
    // so a changed setting reaches views that already exist.
    const CubeViewContext context{&runtime.scene(), &runtime.input(), &runtime.routines(),
                                  [&settings] { return settings.get_float("SolveSpeed", 1.0f); }};
    for (int n = 2; n <= 4; ++n)
        runtime.scene().register_template(CubeTemplateName(n),
                                          [n, context] { return MakeCubeView(n, context); });
}

}  // namespace view
