/*
 * Reads a scene and appends draw commands in the order a backend must run them. build_draw_list()
 * settles the drawable size and canvas scale first, because the mesh pass, the canvases and the
 * text measuring read them from the DrawList; a short-lived Builder then does the walk. Inside a
 * canvas, each node hands its rectangle and tint down by value, while the clip rectangle is shared
 * state that a masking node sets and puts back around its children. Positions are in canvas units,
 * glyph sizes in pixels.
 */
#include "platform/draw_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/debug_console.h"
#include "platform/rich_text.h"
#include "platform/scene_camera.h"
#include "platform/text_layout.h"

namespace platform {
namespace {

// Holds references to its inputs, so it must not outlive them. A fresh Builder starts without
// clipping.
class Builder {
  public:
    Builder(Scene& scene, FontMetrics& metrics, DrawList& out)
        : scene_(scene), metrics_(metrics), out_(out) {}

    void build() {
        out_.commands.push_back(ClearCommand{glm::vec4(0, 0, 0, 1), true});
        std::vector<SceneCamera*> cameras = scene_.root().find_components<SceneCamera>(false);
        // A stable sort keeps cameras of equal depth in the order the scene search found them.
        std::stable_sort(
            cameras.begin(), cameras.end(),
            [](const SceneCamera* a, const SceneCamera* b) { return a->depth < b->depth; });
        bool background_drawn = false;
        for (SceneCamera* cam : cameras) {
            // A background alpha of 0 keeps the colours drawn so far; above 0 the clear is opaque,
            // so 0.5 does not blend.
            if (cam->clears && cam->background.a > 0)
                out_.commands.push_back(
                    ClearCommand{glm::vec4(glm::vec3(cam->background), 1), false});
            if (!background_drawn) {
                canvases(true);
                background_drawn = true;
            }
            // Depth is cleared again for each camera, so a later camera's meshes cover an earlier
            // one's whatever their distance.
            out_.commands.push_back(ClearCommand{std::nullopt, true});
            if (cam->draws_meshes) meshes(*cam);
        }
        // Without cameras the loop never ran, and the background canvases still have to appear.
        if (!background_drawn) canvases(true);
        canvases(false);
        console();
    }

  private:
    void meshes(const SceneCamera& camera) {
        MeshPass pass;
        const glm::ivec2 d = out_.drawable;
        const float aspect = static_cast<float>(d.x) / static_cast<float>(std::max(1, d.y));
        // Scene space looks along +z; eye space along -z: flip z once, here.
        const glm::mat4 cam_world = glm::translate(glm::mat4(1), camera.node().world_position()) *
                                    glm::mat4_cast(camera.node().world_rotation());
        // The inverse takes world points into the camera's space, and the scale then negates z: a
        // point 5 units ahead goes from z = 5 to z = -5. Node scale is left out of cam_world, so
        // it cannot distort the view.
        pass.view = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(cam_world);
        pass.projection = camera.projection(aspect);
        pass.eye = camera.node().world_position();
        for (Light* l : scene_.root().find_components<Light>(false)) {
            // Four lights is the limit stated for MeshPass; further ones are ignored in search
            // order.
            if (pass.light_directions.size() == 4) break;
            pass.light_directions.push_back(l->node().world_rotation() * glm::vec3(0, 0, 1));
            pass.light_colors.push_back(l->color * l->intensity);
        }
        if (pass.light_directions.empty()) {
            // A key light from above the camera's left and a soft fill from the right.
            const glm::quat r = camera.node().world_rotation();
            // Turned by the camera's rotation, so these two lights follow the view instead of
            // staying fixed in the world.
            pass.light_directions = {r * glm::normalize(glm::vec3(0.4f, -0.6f, 1.0f)),
                                     r * glm::normalize(glm::vec3(-0.6f, 0.2f, 1.0f))};
            pass.light_colors = {glm::vec3(0.75f), glm::vec3(0.3f)};
        }
        // m below may refer to this object, so it has to outlive the loop body.
        const Material fallback;
        for (MeshRenderer* mr : scene_.root().find_components<MeshRenderer>(false)) {
            if (!mr->mesh || mr->mesh->indices.empty()) continue;
            const Material& m = mr->material ? *mr->material : fallback;
            pass.meshes.push_back(MeshDraw{mr->mesh, mr->node().world_matrix(),
                                           mr->color_override.value_or(m.color), m.specular,
                                           std::max(1.0f, m.shininess)});
        }
        out_.commands.push_back(std::move(pass));
    }

    // Runs twice per build: with true for negative sort orders, with false for the rest. UiBegin
    // is pushed even if no canvas qualifies.
    void canvases(bool background) {
        std::vector<Canvas*> list = scene_.root().find_components<Canvas>(false);
        std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
            return a->sort_order < b->sort_order;
        });
        const Rect screen = Canvas::rect_for(out_.drawable);
        out_.commands.push_back(UiBegin{screen.size});
        for (Canvas* c : list) {
            // Skips canvases that belong to the other call: -1 is drawn when background is true, 0
            // when it is false.
            if ((c->sort_order < 0) != background) continue;
            Node& root = c->node();
            // A canvas inside another one is drawn with its parent.
            if (root.parent() && canvas_of(*root.parent())) continue;
            // Pictures on the canvas node itself fill the whole screen rectangle, since this node
            // does not go through node().
            for (const auto& comp : root.components())
                if (auto* img = dynamic_cast<Image*>(comp.get())) image(*img, screen, img->color);
            for (std::size_t i = first_drawn_child(root); i < root.child_count(); ++i)
                node(root.child(i), screen, glm::vec4(1));
        }
    }

    // Recurses depth first, so children land on top of their parent. The tint multiplies on the
    // way down and, being a copy, leaves siblings alone: two nested disabled Selectables with tint
    // 0.5 give 0.25.
    void node(Node& n, const Rect& parent, glm::vec4 disabled) {
        if (!n.active_self()) return;
        Rect r = parent;
        // A node without a RectTransform passes its parent's rectangle on to its children.
        if (auto* rt = n.get_component<RectTransform>())
            r = rt->compute(parent, glm::vec2(n.local_scale()));
        if (auto* sel = n.get_component<Selectable>(); sel && !sel->interactable)
            disabled *= sel->disabled_tint;
        for (const auto& c : n.components()) {
            if (auto* img = dynamic_cast<Image*>(c.get())) image(*img, r, img->color * disabled);
            if (auto* txt = dynamic_cast<Text*>(c.get())) text(*txt, r, disabled);
        }
        if (n.child_count() == 0) return;
        const bool masks = n.get_component<RectMask>() != nullptr;
        // Kept so that the parent's clip returns after the children. The mask does not clip the
        // node's own pictures and texts, which are already in the list.
        const std::optional<Rect> outer = clip_;
        if (masks) set_clip(intersect(r, outer));
        for (std::size_t i = first_drawn_child(n); i < n.child_count(); ++i)
            node(n.child(i), r, disabled);
        if (masks) set_clip(outer);
    }

    // The last active child that covers its siblings below, or the first child.
    static std::size_t first_drawn_child(const Node& n) {
        // Searches from the top down. With covering children at 1 and 3 it returns 3, so 0 to 2
        // are not drawn. The test comes before the decrement, so the unsigned index cannot wrap
        // and a childless node gives 0.
        for (std::size_t i = n.child_count(); i-- > 0;)
            if (n.child(i).active_self() && n.child(i).get_component<CoversSiblingsBelow>())
                return i;
        return 0;
    }

    // An empty b means no clipping yet. Rectangles that do not overlap give size 0 instead of a
    // negative one: x ranges 0..10 and 20..30 give lo 20, hi 10, width -10, clamped to 0.
    static Rect intersect(const Rect& a, const std::optional<Rect>& b) {
        if (!b) return a;
        const glm::vec2 lo = glm::max(a.min, b->min), hi = glm::min(a.max(), b->max());
        return Rect{lo, glm::max(hi - lo, glm::vec2(0))};
    }

    // Change clip_ through here, so that it keeps matching the last ClipCommand in the list.
    void set_clip(const std::optional<Rect>& clip) {
        clip_ = clip;
        out_.commands.push_back(ClipCommand{clip});
    }

    // Leaves out quads that would show nothing. A texture takes precedence over a sprite.
    void image(const Image& img, const Rect& r, glm::vec4 color) {
        if (color.a <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
        QuadCommand q;
        q.color = color;
        // Sprites are stored top row first, code-filled textures bottom row first.
        float v_bottom = 0, v_top = 1;
        if (img.texture) {
            // A texture with no pixels or another format leaves the source unset, which draws a
            // plain coloured quad.
            if (!img.texture->rgba.empty() && img.texture->rgba.type() == CV_8UC4)
                q.source.texture = img.texture;
        } else if (img.sprite) {
            q.source.sprite = img.sprite;
            v_bottom = 1, v_top = 0;
        }
        const glm::vec2 centre = r.center();
        const glm::vec2 h = r.size * 0.5f;
        // Corners and uvs must keep the same order, counter-clockwise from bottom left. Rotation
        // is about the centre and, with y up, positive angles turn counter-clockwise: 90 degrees
        // takes (h.x, 0) to (0, h.x).
        q.corners = {glm::vec2{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        const float a = glm::radians(img.rotation);
        for (glm::vec2& p : q.corners)
            p = centre + glm::vec2(p.x * std::cos(a) - p.y * std::sin(a),
                                   p.x * std::sin(a) + p.y * std::cos(a));
        q.uvs = {glm::vec2{0, v_bottom}, {1, v_bottom}, {1, v_top}, {0, v_top}};
        out_.commands.push_back(std::move(q));
    }

    int pixels(float size) const {
        // Measuring and drawing share this rounding, so advances fit the glyphs shown. At scale
        // 1.5, size 24 gives 36 pixels, and size 2 gives 3, raised to 4.
        return std::max(4, static_cast<int>(std::lround(size * out_.canvas_scale)));
    }

    void text(const Text& t, const Rect& r, glm::vec4 tint) {
        if (!metrics_.available() || t.text.empty()) return;
        const auto runs = parse_rich_text(t.text);
        const float scale = out_.canvas_scale;
        // Converts between the layout's canvas units and the metrics' pixels: at scale 1.5, size
        // 24 is asked for at 36 pixels, and an answer of 18 comes back as 12 units. A code point
        // without an advance counts as half its size.
        auto advance = [&](char32_t cp, float size) {
            const std::optional<float> a = metrics_.advance(cp, pixels(size));
            return a ? *a / scale : size * 0.5f;
        };
        const int generation = metrics_.generation();
        TextBlock block =
            layout_text_fitted(runs, t.font_size, t.color, r.size.x, t.align, advance);
        if (metrics_.generation() != generation) {
            // The glyph cache started over while measuring; measure once more.
            block = layout_text_fitted(runs, t.font_size, t.color, r.size.x, t.align, advance);
        }
        // Centres the block vertically. Pen positions run downwards from the top, hence the
        // subtraction below: centre 100 and height 40 put the top at 120, and a pen y of 30 puts
        // the baseline at 90.
        const float top = r.center().y + block.size.y * 0.5f;  // canvas y of the block's top
        TextCommand cmd;
        cmd.glyphs.reserve(block.glyphs.size());
        for (const PlacedGlyph& pg : block.glyphs)
            cmd.glyphs.push_back(GlyphQuad{pg.codepoint,
                                           pixels(pg.size),
                                           {r.min.x + pg.pen.x, top - pg.pen.y},
                                           pg.color * tint});
        if (!cmd.glyphs.empty()) out_.commands.push_back(std::move(cmd));
    }

    void console() {
        auto* c = scene_.find_component<DebugConsole>();
        if (!c || !c->visible) return;
        const Rect screen = Canvas::rect_for(out_.drawable);
        out_.commands.push_back(UiBegin{screen.size});
        // With y up, starting at 0.6 of the height puts the panel over the upper 40% of the
        // screen.
        const Rect panel{{0, screen.size.y * 0.6f}, {screen.size.x, screen.size.y * 0.4f}};
        // This Image and the Text below belong to no node; that works because image() and text()
        // read just the widget's own fields and must not call node().
        Image shade;
        shade.color = {0, 0, 0, 0.7f};
        image(shade, panel, shade.color);
        Text t;
        t.font_size = 24;
        t.align = TextAlign::Left;
        t.color = {0.8f, 1, 0.8f, 1};
        const auto lines = c->lines();
        // Shows the newest 20 lines: 25 lines start at index 5. The test keeps the unsigned
        // subtraction from wrapping.
        const std::size_t from = lines.size() > 20 ? lines.size() - 20 : 0;
        for (std::size_t i = from; i < lines.size(); ++i) t.text += lines[i] + "\n";
        text(t, panel, glm::vec4(1));
    }

    Scene& scene_;
    FontMetrics& metrics_;
    DrawList& out_;
    std::optional<Rect> clip_;
};

}  // namespace

void build_draw_list(Scene& scene, glm::ivec2 drawable, FontMetrics& metrics, DrawList& out) {
    // A drawable of 0 by 0 counts as 1 by 1, which keeps zero out of the aspect ratio and canvas
    // scale.
    out.drawable = glm::max(drawable, glm::ivec2(1));
    out.canvas_scale = Canvas::scale_for(out.drawable);
    out.commands.clear();
    Builder(scene, metrics, out).build();
}

}  // namespace platform
