#include <filesystem>
#include <variant>

#include <gtest/gtest.h>

#include "platform/debug_console.h"
#include "platform/draw_builder.h"
#include "platform/runtime.h"
#include "platform/scene_camera.h"

namespace platform {
namespace {

// The kinds of the commands in order, as letters: c clear, m mesh pass, u 2D begin, q quad,
// t text, k clip.
std::string kinds(const DrawList& list) {
    std::string s;
    for (const DrawCommand& c : list.commands) s += "cmuqtk"[c.index()];
    return s;
}

template <class T>
std::vector<const T*> all(const DrawList& list) {
    std::vector<const T*> out;
    for (const DrawCommand& c : list.commands)
        if (const T* t = std::get_if<T>(&c)) out.push_back(t);
    return out;
}

Node& box_node(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec4 colour) {
    Node& n = parent.create_child(name);
    n.add_component<RectTransform>().set_fixed(anchor, size);
    n.add_component<Image>().color = colour;
    return n;
}

TEST(DrawList, CamerasByDepthWithTheBackgroundCanvasBehindTheMeshesAndTheRestOnTop) {
    Scene scene;
    Node& root = scene.root();
    Node& screen_cam = root.create_child("Screen");
    auto& sc = screen_cam.add_component<SceneCamera>();
    sc.depth = 5, sc.draws_meshes = false, sc.clears = false;
    Node& main_cam = root.create_child("Main");
    main_cam.add_component<SceneCamera>().background = {0.2f, 0.3f, 0.4f, 1};
    auto material = std::make_shared<Material>(Material{"red", {1, 0, 0, 1}, 0.5f, 0.2f});
    Node& cube = root.create_child("Cube");
    auto& mr = cube.add_component<MeshRenderer>();
    mr.mesh = Mesh::box({1, 1, 1});
    mr.material = material;
    root.create_child("Empty").add_component<MeshRenderer>();  // no mesh: left out

    Node& front = root.create_child("Front");
    front.add_component<Canvas>().sort_order = 2;
    box_node(front, "Top", {0.5f, 0.5f}, {10, 10}, {0, 1, 0, 1});
    Node& back = root.create_child("Back");
    back.add_component<Canvas>().sort_order = -1;
    back.add_component<Image>().color = {0, 0, 1, 1};  // the whole screen
    Node& mid = root.create_child("Middle");
    mid.add_component<Canvas>().sort_order = 1;
    box_node(mid, "Under", {0.5f, 0.5f}, {10, 10}, {1, 1, 0, 1});

    FixedFontMetrics metrics;
    DrawList list;
    build_draw_list(scene, {540, 960}, metrics, list);
    // Start clear; main camera: clear to its colour, the background canvas, depth clear, the
    // meshes; the screen camera: depth clear only; then the canvases by sort order.
    EXPECT_EQ(kinds(list), "ccuqcmcuqq");
    const auto clears = all<ClearCommand>(list);
    EXPECT_EQ(clears[1]->color, glm::vec4(0.2f, 0.3f, 0.4f, 1));
    EXPECT_FALSE(clears[1]->depth);
    EXPECT_FALSE(clears[2]->color);
    const auto passes = all<MeshPass>(list);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0]->meshes.size(), 1u);
    EXPECT_EQ(passes[0]->meshes[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(passes[0]->meshes[0].shininess, 1.0f);    // raised to at least 1
    EXPECT_EQ(passes[0]->light_directions.size(), 2u);  // no lights: key and fill
    const auto quads = all<QuadCommand>(list);
    EXPECT_EQ(quads[0]->color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(quads[1]->color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(quads[2]->color, glm::vec4(0, 1, 0, 1));
    // The canvas is 1080 wide, half the pixels of a 540 window per unit.
    EXPECT_FLOAT_EQ(list.canvas_scale, 0.5f);
    EXPECT_EQ(all<UiBegin>(list)[0]->canvas_size, glm::vec2(1080, 1920));
    EXPECT_EQ(quads[2]->corners[0], glm::vec2(535, 955));
    EXPECT_EQ(quads[2]->corners[2], glm::vec2(545, 965));
}

TEST(DrawList, HiddenNodesAreLeftOutDisabledWidgetsDimTheirSubtreeAndMasksClip) {
    Scene scene;
    Node& canvas = scene.root().create_child("Canvas");
    canvas.add_component<Canvas>();
    Node& hidden = box_node(canvas, "Hidden", {0.5f, 0.5f}, {10, 10}, {1, 0, 0, 1});
    hidden.set_active(false);
    box_node(canvas, "Clear", {0.5f, 0.5f}, {10, 10}, {1, 1, 1, 0});  // invisible: no quad
    Node& button = box_node(canvas, "Button", {0.5f, 0.5f}, {200, 100}, {1, 1, 1, 1});
    auto& b = button.add_component<Button>();
    b.interactable = false;
    b.disabled_tint = {0.5f, 0.5f, 0.5f, 0.5f};
    Node& label = button.create_child("Label");
    auto& text = label.add_component<Text>();
    text.text = "ab";
    text.color = {0, 0, 1, 1};
    button.add_component<RectMask>();

    FixedFontMetrics metrics;
    DrawList list;
    build_draw_list(scene, {1080, 1920}, metrics, list);
    EXPECT_EQ(kinds(list), "cuuqktk");  // no camera: an empty background pass first
    EXPECT_EQ(all<QuadCommand>(list)[0]->color, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
    const auto clips = all<ClipCommand>(list);
    ASSERT_TRUE(clips[0]->rect);
    EXPECT_EQ(clips[0]->rect->min, glm::vec2(440, 910));
    EXPECT_EQ(clips[0]->rect->size, glm::vec2(200, 100));
    EXPECT_FALSE(clips[1]->rect);  // restored after the subtree
    const auto& glyphs = all<TextCommand>(list)[0]->glyphs;
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].color, glm::vec4(0, 0, 0.5f, 0.5f));  // dimmed with the button
    // Fixed metrics: 40-pixel glyphs advance 20; "ab" is centred in the 200 wide button.
    EXPECT_EQ(glyphs[0].pixels, 40);
    EXPECT_FLOAT_EQ(glyphs[0].origin.x, 440 + 80);
    EXPECT_FLOAT_EQ(glyphs[1].origin.x, 440 + 100);
    // The block (one 50-unit line) is centred vertically; the baseline sits 0.95 of the
    // size below the block's top.
    EXPECT_FLOAT_EQ(glyphs[0].origin.y, 960 + 25 - 38);
}

// Metrics that start over once while a text is measured, as a full glyph atlas does.
struct RestartingMetrics : FontMetrics {
    int gen = 0, calls = 0;
    bool available() const override { return true; }
    std::optional<float> advance(char32_t cp, int pixels) override {
        if (++calls == 2) ++gen;
        if (cp == U'x') return std::nullopt;  // nothing draws it: half the size
        return static_cast<float>(pixels);
    }
    int generation() const override { return gen; }
};

TEST(DrawList, TextIsMeasuredAgainWhenTheMetricsStartOverAndLeftOutWithoutFonts) {
    Scene scene;
    Node& canvas = scene.root().create_child("Canvas");
    canvas.add_component<Canvas>();
    Node& n = canvas.create_child("T");
    n.add_component<RectTransform>().set_fixed({0, 0}, {1000, 100}, {500, 50});
    auto& t = n.add_component<Text>();
    t.text = "axb";
    t.align = TextAlign::Left;
    RestartingMetrics metrics;
    DrawList list;
    build_draw_list(scene, {1080, 1920}, metrics, list);
    EXPECT_EQ(metrics.calls, 6);  // measured twice
    const auto& g = all<TextCommand>(list)[0]->glyphs;
    ASSERT_EQ(g.size(), 3u);
    EXPECT_FLOAT_EQ(g[1].origin.x, 40);
    EXPECT_FLOAT_EQ(g[2].origin.x, 60);

    struct Missing : FontMetrics {
        bool available() const override { return false; }
        std::optional<float> advance(char32_t, int) override { return 1.f; }
    } missing;
    build_draw_list(scene, {1080, 1920}, missing, list);
    EXPECT_TRUE(all<TextCommand>(list).empty());
}

TEST(DrawList, TheNullBackendRecordsTheRuntimesFramesWithTheConsoleOnTop) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("cubewise_draw_" + std::to_string(::getpid()));
    RuntimeOptions o;
    o.clock = std::make_unique<FixedClock>();
    o.settings_file = dir / "settings.json";
    auto backend = std::make_unique<NullBackend>(true);
    NullBackend& null = *backend;
    o.backend = std::move(backend);
    Runtime rt(std::move(o));
    rt.input().set_screen_size(800, 600);
    rt.scene().root().create_child("Console").add_component<DebugConsole>().visible = true;
    base::log_info("hello");
    rt.step();
    EXPECT_EQ(null.last_draw_list().drawable, glm::ivec2(800, 600));
    EXPECT_EQ(kinds(rt.draw_list()), "cuuuqt");  // no camera: both canvas passes, the console
    const auto& glyphs = all<TextCommand>(rt.draw_list())[0]->glyphs;
    EXPECT_GE(glyphs.size(), 5u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
