/*
 * Paints a cube view's stickers in the aid palette and lays a 2D letter over each one the camera
 * can see. A late pass points the overlay at the session's current view and then places every
 * active overlay. Placing goes sticker by sticker: find the colour letter, override the renderer's
 * colour, then drop stickers that face away, are hidden or come out too small before positioning a
 * text node. Text nodes are kept and reused from frame to frame, and painted stickers are
 * remembered so that their override can be removed when the aid goes off or the view changes.
 */
#include "ui/cube_letters.h"

#include <algorithm>
#include <cmath>

#include "app/launcher/preferences.h"
#include "app/launcher/solve_session.h"
#include "platform/mesh.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/scene_camera.h"
#include "platform/widgets.h"
#include "ui/colour_letters.h"
#include "ui/sticker_highlight.h"
#include "ui/ui_kit.h"
#include "view/materials.h"
#include "view/rotate_layers.h"
#include "view/sticker_tile.h"

namespace ui {
namespace {

// Half the side of a sticker's tile in its node's units (the tile lies in the xy plane).
glm::vec2 HalfExtent(const platform::Mesh& mesh) {
    // Measured from the mesh's origin, so an off-centre mesh counts its farther side: x from -0.4
    // to 0.5 gives 0.5.
    glm::vec2 half(0);
    for (const platform::Vertex& v : mesh.vertices)
        half = glm::max(half, glm::abs(glm::vec2(v.position)));
    return half;
}

// The cubelet bodies of a view, as boxes to test sight lines against.
class Bodies {
  public:
    // Takes each cubelet's world matrix as it stands now, so the boxes are stale once a layer
    // turns or the view orbits; Place builds a new set on each call. Without the layer engine
    // there are no boxes and nothing is ever blocked.
    explicit Bodies(const platform::Node& view) {
        const auto* engine = view.get_component<view::RotateLayers>();
        if (!engine) return;
        for (const platform::NodeRef& ref : engine->cubeOriginal) {
            const platform::Node* cubelet = ref.get();
            const auto* r = cubelet ? cubelet->get_component<platform::MeshRenderer>() : nullptr;
            if (!r || !r->mesh) continue;
            glm::vec3 half(0);
            for (const platform::Vertex& v : r->mesh->vertices)
                half = glm::max(half, glm::abs(v.position));
            boxes_.push_back({cubelet, glm::inverse(cubelet->world_matrix()), half});
        }
    }
    // Whether the segment from `eye` to `target` passes through a body other than `own`.
    bool Blocked(const glm::vec3& eye, const glm::vec3& target, const platform::Node* own) const {
        // Moves the segment into each box's own space, where a turned cubelet is still
        // axis-aligned, and narrows the stretch [near, far] axis by axis. With half 0.5, an eye at
        // z = -5 and a target at z = 5, z gives 0.45 to 0.55; if x and y leave some of that
        // stretch, the body blocks.
        for (const Box& box : boxes_) {
            if (box.node == own) continue;
            const glm::vec3 o(box.toLocal * glm::vec4(eye, 1));
            const glm::vec3 d(box.toLocal * glm::vec4(target - eye, 0));
            float near = 0, far = 0.999f;  // along the segment; short of the target itself
            bool miss = false;
            for (int a = 0; a < 3 && !miss; ++a) {
                // Parallel to this pair of faces: dividing by d would blow up, and the segment
                // lies between them along its whole length or not at all.
                if (std::abs(d[a]) < 1e-9f) {
                    miss = std::abs(o[a]) > box.half[a];
                    continue;
                }
                float t0 = (-box.half[a] - o[a]) / d[a], t1 = (box.half[a] - o[a]) / d[a];
                if (t0 > t1) std::swap(t0, t1);
                near = std::max(near, t0);
                far = std::min(far, t1);
                miss = near > far;
            }
            if (!miss) return true;
        }
        return false;
    }

  private:
    struct Box {
        const platform::Node* node;
        glm::mat4 toLocal;
        glm::vec3 half;
    };
    std::vector<Box> boxes_;
};

// The colour letter (U R F D L B) a sticker shows now, '\0' for none, and its aid colour (a
// marked sticker pulses as its own colour does).
char FaceOf(const platform::Node& sticker, const platform::MeshRenderer& renderer,
            glm::vec4& shade) {
    // A marked sticker may wear a material that stands for no colour; its letter then comes from
    // the material kept in the mark, and the aid colour is blended by the same glow towards the
    // same target. Unmarked stickers keep glow 0, which leaves the shade as it is.
    const auto& materials = view::StickerMaterials::Default();
    std::string_view letter = materials.LetterOf(renderer.material.get());
    float glow = 0;
    glm::vec4 towards(1);
    if (letter.empty())
        if (const auto* mark = sticker.get_component<StickerGlow>(); mark && mark->own) {
            letter = materials.LetterOf(mark->own.get());
            glow = mark->glow;
            towards = mark->towards;
        }
    if (letter.size() != 1 || !ColourLetterShade(letter[0], shade)) return '\0';
    shade = glm::mix(shade, towards, glow);
    return letter[0];
}

}  // namespace

const platform::SceneCamera* TopMeshCamera(platform::Scene& scene) {
    const platform::SceneCamera* top = nullptr;
    // With equal depths the camera found later wins, because of the >=.
    for (const platform::SceneCamera* c :
         scene.root().find_components<platform::SceneCamera>(false))
        if (c->draws_meshes && (!top || c->depth >= top->depth)) top = c;
    return top;
}

platform::Node& CubeLetters::LetterNode(std::size_t index) {
    // Letter nodes are created on first use and kept by index. A node destroyed in the meantime
    // leaves an empty reference and is made again in the same slot.
    if (letters_.size() <= index) letters_.resize(index + 1);
    if (platform::Node* existing = letters_[index].get()) return *existing;
    platform::Node& n = Box(node(), "Letter_" + std::to_string(index), anchor::kBottomLeft, {1, 1});
    Label(n, "", kMinFontSize);
    letters_[index] = n.ref();
    return n;
}

void CubeLetters::Place(platform::Scene& scene, glm::ivec2 screen) {
    shown_.clear();
    platform::Node* view = cube.get();
    const bool showing = on && view && view->active_in_scene();
    if (!showing) {
        Clear();
        return;
    }
    const platform::SceneCamera* cam = nullptr;
    // A named camera without a SceneCamera gives no fallback: the stickers are still painted, but
    // no letters are placed.
    if (platform::Node* named = camera.get())
        cam = named->get_component<platform::SceneCamera>();
    else
        cam = TopMeshCamera(scene);
    const std::optional<platform::Rect> area = platform::canvas_rect(node(), screen);

    // Built once for the call and shared by all the sight tests below.
    const Bodies bodies(*view);
    std::vector<platform::NodeRef> painted;
    const std::shared_ptr<const platform::Mesh>* lastMesh = nullptr;
    glm::vec2 half(0);
    for (view::StickerTile* tile : view->find_components<view::StickerTile>(false)) {
        platform::Node& sticker = tile->node();
        auto* renderer = sticker.get_component<platform::MeshRenderer>();
        if (!renderer || !renderer->mesh) continue;
        glm::vec4 shade;
        const char face = FaceOf(sticker, *renderer, shade);
        if (!face) {
            // Drops an override left from an earlier frame, since this sticker is not listed in
            // `painted` and nothing later would remove it.
            renderer->color_override.reset();
            continue;
        }
        // Painted before any visibility test, so stickers turned away or hidden have the aid
        // colour too when they come into sight.
        renderer->color_override = shade;
        painted.push_back(sticker.ref());
        if (!cam || !area) continue;

        // Neighbouring stickers that share a mesh reuse the extent instead of walking its vertices
        // again.
        if (!lastMesh || *lastMesh != renderer->mesh) {
            lastMesh = &renderer->mesh;
            half = HalfExtent(*renderer->mesh);
        }
        const glm::vec3 centre = sticker.world_position();
        // The tile lies in the xy plane and its outer side looks along local -z.
        const glm::vec3 normal = glm::normalize(sticker.world_rotation() * glm::vec3(0, 0, -1));
        const platform::Node& eye = cam->node();
        // An orthographic camera sees along parallel lines, so the direction is the reverse of its
        // forward axis for each sticker, and the sight line starts from a point out along it
        // rather than from the camera's position.
        const glm::vec3 toEye = cam->orthographic ? -(eye.world_rotation() * glm::vec3(0, 0, 1))
                                                  : glm::normalize(eye.world_position() - centre);
        if (glm::dot(normal, toEye) <= 0) continue;
        // Hidden behind another cubelet (a turning layer can stand in the way).
        const glm::vec3 eyeAt =
            cam->orthographic ? centre + toEye * (cam->far_plane * 0.5f) : eye.world_position();
        // The sticker's parent is taken as its own cubelet and left out, as its body touches the
        // sticker and could block it.
        if (bodies.Blocked(eyeAt, centre, sticker.parent())) continue;
        const glm::vec3 at = cam->world_to_screen_point(centre, screen);
        if (at.z <= cam->near_plane) continue;
        const glm::vec2 mid = platform::screen_to_canvas(glm::vec2(at), screen);
        float reach = 1e9f;  // the nearer of the sticker's projected edges
        for (const glm::vec3 edge : {glm::vec3(half.x, 0, 0), glm::vec3(0, half.y, 0)}) {
            const glm::vec3 p = cam->world_to_screen_point(sticker.transform_point(edge), screen);
            reach = std::min(reach,
                             glm::length(platform::screen_to_canvas(glm::vec2(p), screen) - mid));
        }
        // A reach of 30 canvas units gives size 36, 100 is capped at 96, and 15 gives 18, which is
        // under the minimum, so the sticker goes without a letter.
        const float size = std::min(reach * kLetterShare, kMaxFontSize);
        if (size < kMinFontSize) continue;

        // Indexing by the number shown so far keeps the used nodes packed at the front, which lets
        // the loop after this one hide the rest from shown_.size() on.
        platform::Node& letter = LetterNode(shown_.size());
        auto* rect = letter.get_component<platform::RectTransform>();
        // The letter is anchored to the bottom left of this node, so the canvas position is made
        // relative to that corner.
        rect->anchored_position = mid - area->min;
        rect->size_delta = glm::vec2(size * 1.5f);
        if (platform::Text* text = TextOf(&letter)) {
            text->text = ColourLetterText(face);
            text->font_size = size;
            text->color = ColourLetterInk(face);
        }
        letter.set_active(true);
        shown_.push_back({&sticker, ColourLetterText(face), mid, size});
    }
    for (std::size_t i = shown_.size(); i < letters_.size(); ++i)
        if (platform::Node* n = letters_[i].get()) n->set_active(false);
    // Stickers that left the view (a rebuilt view) lose the aid colours.
    for (const platform::NodeRef& old : painted_)
        if (platform::Node* n = old.get(); n && !view->is_ancestor_of(*n))
            if (auto* r = n->get_component<platform::MeshRenderer>()) r->color_override.reset();
    painted_ = std::move(painted);
}

void CubeLetters::Unpaint() {
    for (const platform::NodeRef& ref : painted_)
        if (platform::Node* n = ref.get())
            if (auto* r = n->get_component<platform::MeshRenderer>()) r->color_override.reset();
    // Forgetting the references makes a second call harmless, as when disabling is followed by
    // destruction.
    painted_.clear();
}

void CubeLetters::Clear() {
    shown_.clear();
    Unpaint();
    // Letters are hidden, not destroyed, so switching the aid back on reuses them.
    for (const platform::NodeRef& ref : letters_)
        if (platform::Node* n = ref.get()) n->set_active(false);
}

void PlaceCubeLetters(platform::Runtime& runtime, std::optional<bool> setting) {
    const glm::ivec2 screen = runtime.input().screen_size();
    for (CubeLetters* overlay : runtime.scene().root().find_components<CubeLetters>(false)) {
        // The setting must be applied before Place, which reads `on` to choose between painting
        // and clearing.
        if (setting && overlay->followSetting) overlay->on = *setting;
        overlay->Place(runtime.scene(), screen);
    }
}

CubeLetters& InstallCubeLetters(platform::Runtime& runtime, const app::SolveSession& session,
                                const app::Preferences& preferences, platform::Node& screensCanvas,
                                platform::NodeRef owner) {
    platform::Node& root = runtime.scene().root();
    platform::Node& node = root.create_child("CubeLetterCanvas");
    node.add_component<platform::Canvas>().sort_order = 0;
    // Before the screens' canvas of the same order, so drawn under it.
    if (screensCanvas.parent() == &root) node.set_sibling_index(screensCanvas.sibling_index());
    CubeLetters& overlay = node.add_component<CubeLetters>();
    // The pass holds `session` and `preferences` by reference, so both must live as long as
    // `owner` does; once the owner is gone the pass returns before touching them.
    runtime.add_late_pass(
        [&session, &preferences, owner, letters = node.ref()](platform::Runtime& rt, float) {
            if (!owner.get()) return;
            if (platform::Node* n = letters.get())
                if (auto* o = n->get_component<CubeLetters>()) {
                    platform::Node* view = session.CubeViewNode();
                    // Looked up anew each frame because the session can change its view; with
                    // none, the empty reference makes Place clear the overlay.
                    o->cube = view ? view->ref() : platform::NodeRef();
                }
            PlaceCubeLetters(rt, preferences.ColourLetters());
        });
    return overlay;
}

}  // namespace ui
