// The memo of the drawn frame: a list that repeats the last one is known as such, and any
// change that alters the picture, however small, is drawn.
#include <array>
#include <functional>

#include <gtest/gtest.h>

#include "platform/web/frame_memo.h"

namespace platform::web {
namespace {

// Owns the mesh, sprite and texture, so that every list built from one Frame points at the same
// objects and two lists differ only where a test edits them.
struct Frame {
    std::shared_ptr<const Mesh> mesh = Mesh::box({1, 1, 1});
    std::shared_ptr<const Sprite> sprite = std::make_shared<Sprite>();
    std::shared_ptr<Texture> camera = std::make_shared<Texture>();

    // Builds the list afresh on each call, so an edit to one never reaches the next. The order
    // matters to the changes below: the picture is command 3 and the button command 4, which the
    // swap exchanges, and the button is the second QuadCommand, reached with a skip of 1.
    DrawList list() const {
        DrawList l;
        l.drawable = {390, 844};
        l.canvas_scale = 0.36f;
        l.commands.push_back(ClearCommand{glm::vec4(0, 0, 0, 1), true});
        MeshPass pass;
        pass.light_directions = {glm::vec3(0, 0, 1)};
        pass.light_colors = {glm::vec3(1)};
        pass.meshes.push_back({mesh, glm::mat4(1), glm::vec4(1, 0, 0, 1)});
        l.commands.push_back(pass);
        l.commands.push_back(UiBegin{glm::vec2(1080, 2337)});
        // Every corner and uv set: glm leaves vectors it is not given uninitialised.
        const std::array<glm::vec2, 4> unit = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1),
                                               glm::vec2(0, 1)};
        QuadCommand picture;
        picture.corners = picture.uvs = unit;
        picture.source.texture = camera;
        l.commands.push_back(picture);
        QuadCommand button;
        button.source.sprite = sprite;
        button.corners = {glm::vec2(0, 0), glm::vec2(10, 0), glm::vec2(10, 10), glm::vec2(0, 10)};
        button.uvs = unit;
        l.commands.push_back(button);
        // The clip with a rectangle has to come before the one without: the clip changes take the
        // first ClipCommand and dereference its rect.
        l.commands.push_back(ClipCommand{Rect{{0, 0}, {100, 50}}});
        l.commands.push_back(TextCommand{{{U'A', 40, {5, 5}, glm::vec4(1)}}});
        l.commands.push_back(ClipCommand{std::nullopt});
        return l;
    }
};

// Returns a reference into the list, so assigning through it edits the command in place.
template <class T>
T& nth(DrawList& l, int skip = 0) {
    // skip goes down only on commands of type T, because && stops before it on the others. With
    // skip 1 the first match lowers it to 0 and the second is returned.
    for (DrawCommand& c : l.commands)
        if (auto* t = std::get_if<T>(&c); t && skip-- == 0) return *t;
    throw std::logic_error("no such command");
}

TEST(FrameMemo, ARepeatedFrameIsKnownAndEveryChangeIsDrawn) {
    Frame f;
    FrameMemo memo;
    EXPECT_FALSE(memo.repeats(f.list())) << "the first frame is drawn";
    EXPECT_TRUE(memo.repeats(f.list()));
    const struct {
        const char* what;
        std::function<void(DrawList&)> change;
    } changes[] = {
        {"canvas resized", [](DrawList& l) { l.drawable.x = 391; }},
        {"clear colour",
         [](DrawList& l) { nth<ClearCommand>(l).color = glm::vec4(0, 0, 0.1f, 1); }},
        {"mesh turned", [](DrawList& l) { nth<MeshPass>(l).meshes[0].model[3].x = 0.01f; }},
        {"another mesh",
         [](DrawList& l) {
             // The same dimensions as the frame's own box, so a redraw has to come from it being
             // another mesh object, not another shape.
             nth<MeshPass>(l).meshes[0].mesh = Mesh::box({1, 1, 1});
         }},
        {"mesh colour", [](DrawList& l) { nth<MeshPass>(l).meshes[0].color.g = 0.5f; }},
        {"light", [](DrawList& l) { nth<MeshPass>(l).light_colors[0].r = 0.9f; }},
        {"camera moved", [](DrawList& l) { nth<MeshPass>(l).view[3].z = 1; }},
        {"quad moved", [](DrawList& l) { nth<QuadCommand>(l, 1).corners[2].y = 11; }},
        {"quad tinted", [](DrawList& l) { nth<QuadCommand>(l, 1).color.a = 0.5f; }},
        {"another sprite",
         [](DrawList& l) { nth<QuadCommand>(l, 1).source.sprite = std::make_shared<Sprite>(); }},
        {"glyph", [](DrawList& l) { nth<TextCommand>(l).glyphs[0].codepoint = U'B'; }},
        {"glyph size", [](DrawList& l) { nth<TextCommand>(l).glyphs[0].pixels = 41; }},
        {"clip", [](DrawList& l) { nth<ClipCommand>(l).rect->size.y = 51; }},
        {"no clip", [](DrawList& l) { nth<ClipCommand>(l).rect.reset(); }},
        {"a command less", [](DrawList& l) { l.commands.pop_back(); }},
        {"commands swapped", [](DrawList& l) { std::swap(l.commands[3], l.commands[4]); }},
    };
    // Each round starts and ends with the unchanged list as the last one seen. The closing calls
    // restore that state, so a row is always compared with the plain frame and not with the
    // previous row's change.
    for (const auto& c : changes) {
        DrawList changed = f.list();
        c.change(changed);
        EXPECT_FALSE(memo.repeats(changed)) << c.what;
        EXPECT_TRUE(memo.repeats(changed)) << c.what << ", repeated";
        // The plain list was seen before, but not last: going back to it is a change of picture
        // too and must be drawn.
        EXPECT_FALSE(memo.repeats(f.list())) << c.what << ", undone";
        EXPECT_TRUE(memo.repeats(f.list()));
    }
}

TEST(FrameMemo, NewPixelsInTheSameTextureAndALostCanvasAreDrawn) {
    Frame f;
    FrameMemo memo;
    // Only primes the memo; the result for a first frame is checked in the test above.
    memo.repeats(f.list());
    // The list still holds the same texture pointer, so the version is all that tells the memo of
    // the new pixels.
    ++f.camera->version;  // the camera's next picture, in place
    EXPECT_FALSE(memo.repeats(f.list()));
    EXPECT_TRUE(memo.repeats(f.list()));
    memo.forget();
    EXPECT_FALSE(memo.repeats(f.list()));
    EXPECT_TRUE(memo.repeats(f.list()));
}

}  // namespace
}  // namespace platform::web
