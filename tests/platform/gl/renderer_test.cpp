// The shared renderer on a real OpenGL 3.3 core context (Mesa under a private Xvfb): what it
// draws when pictures change, are empty, or the depth buffer was left masked off; quads
// batched without losing their colours, order or clipping; meshes culled and sorted without
// losing a face.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/component_wise.hpp>

#include "platform/gl/renderer.h"
#include "xvfb_server.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libgallium\nleak:libLLVM\nleak:libSDL2\nleak:libX11\n"
           "leak:libdbus\nleak:libglapi\nleak:swrast_dri\nleak:libEGL_mesa\n";
}

namespace platform::gl {
namespace {

constexpr int kSize = 64;

// No font: texts are left out, which these tests do not draw.
class NoGlyphs final : public GlyphAtlas {
  public:
    bool ok() const override { return false; }
    const Glyph* glyph(char32_t, int) override { return nullptr; }
    GLuint texture() const override { return 0; }
};

// A hidden window with a current OpenGL 3.3 core context, for the whole suite.
class Context : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!server_.ensure_display().empty()) return;
        for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("gl", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        ready_ = context_ != nullptr;
    }
    void TearDown() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        server_.stop();
    }
    static bool ready_;

  private:
    test_support::XvfbServer server_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};
bool Context::ready_ = false;
const auto* const kContext = ::testing::AddGlobalTestEnvironment(new Context);

glm::u8vec4 pixel(int x, int y) {
    glm::u8vec4 p{0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p;
}

DrawList frame() {
    DrawList list;
    list.drawable = {kSize, kSize};
    list.commands.push_back(ClearCommand{glm::vec4(0, 1, 0, 1), true});
    return list;
}

// A quad over the whole canvas.
QuadCommand whole(QuadSource source, glm::vec4 color = glm::vec4(1)) {
    QuadCommand q;
    q.corners = {glm::vec2(0, 0), glm::vec2(kSize, 0), glm::vec2(kSize, kSize),
                 glm::vec2(0, kSize)};
    q.uvs = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
    q.source = std::move(source);
    q.color = color;
    return q;
}

// A plain quad over canvas x in [x0, x1), y in [y0, y1).
QuadCommand box_quad(float x0, float y0, float x1, float y1, glm::vec4 color,
                     QuadSource source = {}) {
    QuadCommand q = whole(std::move(source), color);
    q.corners = {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)};
    return q;
}

DrawList quad_frame(QuadCommand q) {
    DrawList list = frame();
    list.commands.push_back(UiBegin{glm::vec2(kSize)});
    list.commands.push_back(std::move(q));
    return list;
}

class GlRenderer : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Context::ready_) GTEST_SKIP() << "no OpenGL 3.3 context under Xvfb";
        renderer_ = std::make_unique<Renderer>(glyphs_);
    }
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }
    NoGlyphs glyphs_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(GlRenderer, ACameraTextureKeepsOneGpuCopyThatFollowsItsPixelsAndSize) {
    auto texture = std::make_shared<Texture>();
    const struct {
        cv::Size size;
        cv::Scalar rgba;
    } steps[] = {
        {{4, 4}, {255, 0, 0, 255}}, {{4, 4}, {0, 0, 255, 255}}, {{8, 2}, {255, 255, 0, 255}}};
    for (const auto& step : steps) {
        texture->rgba = cv::Mat(step.size, CV_8UC4, step.rgba);
        ++texture->version;
        renderer_->draw(quad_frame(whole({nullptr, texture})));
        const glm::u8vec4 p = pixel(kSize / 2, kSize / 2);
        EXPECT_EQ(glm::ivec3(p), glm::ivec3(step.rgba[0], step.rgba[1], step.rgba[2]))
            << step.size.width << "x" << step.size.height;
        EXPECT_EQ(renderer_->cached_textures(), 1u);
    }
}

TEST_F(GlRenderer, EmptyOrForeignPicturesDrawAsPlainQuadsWithNoGpuCopy) {
    const glm::vec4 tint(1, 0, 1, 1);
    auto empty_sprite = std::make_shared<Sprite>();
    auto grey_texture =
        std::make_shared<Texture>(Texture{cv::Mat(4, 4, CV_8UC1, cv::Scalar(9)), 1});
    auto empty_texture = std::make_shared<Texture>();
    for (const QuadSource& source :
         {QuadSource{empty_sprite, nullptr}, QuadSource{nullptr, grey_texture},
          QuadSource{nullptr, empty_texture}}) {
        renderer_->draw(quad_frame(whole(source, tint)));
        EXPECT_EQ(glm::ivec3(pixel(kSize / 2, kSize / 2)), glm::ivec3(255, 0, 255));
    }
    EXPECT_EQ(renderer_->cached_textures(), 0u);
}

TEST_F(GlRenderer, DepthIsClearedEvenWhenDepthWritesWereLeftMaskedOff) {
    auto box = Mesh::box({1, 1, 1});
    auto pass = [&](float z, glm::vec4 color) {
        MeshPass p;
        p.projection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 20.0f);
        p.light_directions = {glm::vec3(0, 0, -1)};
        p.light_colors = {glm::vec3(0.7f)};
        p.meshes.push_back({box, glm::translate(glm::mat4(1), glm::vec3(0, 0, z)), color});
        DrawList list = frame();
        list.commands.push_back(std::move(p));
        return list;
    };
    renderer_->draw(pass(-2, glm::vec4(1, 0, 0, 1)));   // near
    glDepthMask(GL_FALSE);                              // as other code may leave it
    renderer_->draw(pass(-10, glm::vec4(0, 0, 1, 1)));  // farther: hidden behind a stale depth
    const glm::u8vec4 p = pixel(kSize / 2, kSize / 2);
    EXPECT_GT(p.b, 100);
    EXPECT_LT(p.g, 50);
    EXPECT_EQ(renderer_->cached_meshes(), 1u);
}

// Sixteen plain quads of sixteen colours are one draw call; a quad on a sprite between plain
// ones splits the batch but keeps the order (the plain quad drawn after it covers it); a clip
// rectangle applies to the quads after it only.
TEST_F(GlRenderer, BatchedQuadsKeepTheirColoursOrderAndClipping) {
    DrawList list = frame();
    list.commands.push_back(UiBegin{glm::vec2(kSize)});
    const float cell = kSize / 4.0f;
    auto colour = [](int i) { return glm::vec4(i / 15.0f, 1 - i / 15.0f, (i % 3) / 2.0f, 1); };
    for (int i = 0; i < 16; ++i)
        list.commands.push_back(box_quad((i % 4) * cell, (i / 4) * cell, (i % 4 + 1) * cell,
                                         (i / 4 + 1) * cell, colour(i)));
    renderer_->draw(list);
    EXPECT_EQ(renderer_->draw_calls(), 1);
    for (int i = 0; i < 16; ++i) {
        const glm::u8vec4 p =
            pixel(static_cast<int>((i % 4 + 0.5f) * cell), static_cast<int>((i / 4 + 0.5f) * cell));
        const glm::ivec3 want(glm::round(glm::vec3(colour(i)) * 255.0f));
        EXPECT_LE(glm::compMax(glm::abs(glm::ivec3(p) - want)), 1) << "quad " << i;
    }

    auto red = std::make_shared<Sprite>();
    red->rgba = cv::Mat(2, 2, CV_8UC4, cv::Scalar(255, 0, 0, 255));
    list = frame();
    list.commands.push_back(UiBegin{glm::vec2(kSize)});
    list.commands.push_back(box_quad(0, 0, kSize, kSize, glm::vec4(0, 0, 1, 1)));
    list.commands.push_back(whole({red, nullptr}));
    list.commands.push_back(box_quad(0, 0, kSize / 2, kSize, glm::vec4(1, 1, 1, 1)));
    list.commands.push_back(ClipCommand{Rect{{0, 0}, {kSize, kSize / 2}}});
    list.commands.push_back(box_quad(0, 0, kSize, kSize, glm::vec4(1, 1, 0, 1)));
    list.commands.push_back(ClipCommand{std::nullopt});
    renderer_->draw(list);
    EXPECT_EQ(renderer_->draw_calls(), 4);  // blue; red; white; yellow after the clip
    EXPECT_EQ(glm::ivec3(pixel(kSize / 4, kSize * 3 / 4)), glm::ivec3(255, 255, 255));
    EXPECT_EQ(glm::ivec3(pixel(kSize * 3 / 4, kSize * 3 / 4)), glm::ivec3(255, 0, 0));
    EXPECT_EQ(glm::ivec3(pixel(kSize / 4, kSize / 4)), glm::ivec3(255, 255, 0));
    EXPECT_EQ(glm::ivec3(pixel(kSize * 3 / 4, kSize / 4)), glm::ivec3(255, 255, 0));
}

// A box seen from outside shows its near face whatever the order of the draws and however
// its model matrix turns or mirrors it: culling drops only the faces turned away, never the
// ones that hide what is inside or behind.
TEST_F(GlRenderer, MeshesShowTheirNearFacesWhateverTheOrderOrMirroring) {
    auto box = Mesh::box({1, 1, 1});
    const glm::mat4 turn = glm::rotate(glm::mat4(1), 0.6f, glm::vec3(1, 1, 0));
    const struct {
        const char* what;
        glm::mat4 shape;
        bool nearFirst;
    } cases[] = {
        {"plain, far first", glm::mat4(1), false},
        {"plain, near first", glm::mat4(1), true},
        {"turned", turn, false},
        {"mirrored in x", glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)), false},
        {"mirrored and turned", turn * glm::scale(glm::mat4(1), glm::vec3(1, -1, 1)), true}};
    for (const auto& c : cases) {
        MeshPass p;
        p.view = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));  // the core's: an eye at the
        // origin looking along +z, z flipped once
        p.projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 50.0f);
        p.light_directions = {glm::vec3(0, 0, 1)};
        p.light_colors = {glm::vec3(0.7f)};
        const MeshDraw nearBox{box, glm::translate(glm::mat4(1), glm::vec3(0, 0, 3)) * c.shape,
                               glm::vec4(1, 0, 0, 1)};
        // Inside the red box and behind another: it shows only if the red one loses its near
        // faces, or is drawn first and then overdrawn.
        const MeshDraw innerBox{box,
                                glm::translate(glm::mat4(1), glm::vec3(0, 0, 3)) *
                                    glm::scale(glm::mat4(1), glm::vec3(0.5f)) * c.shape,
                                glm::vec4(0, 0, 1, 1)};
        const MeshDraw farBox{box, glm::translate(glm::mat4(1), glm::vec3(0, 0, 8)) * c.shape,
                              glm::vec4(0, 0, 1, 1)};
        p.meshes = c.nearFirst ? std::vector<MeshDraw>{nearBox, innerBox, farBox}
                               : std::vector<MeshDraw>{farBox, innerBox, nearBox};
        DrawList list = frame();
        list.commands.push_back(std::move(p));
        renderer_->draw(list);
        const glm::u8vec4 centre = pixel(kSize / 2, kSize / 2);
        EXPECT_GT(centre.r, 60) << c.what;
        EXPECT_LT(centre.b, 30) << c.what;
        EXPECT_LT(centre.g, 30) << c.what << ": the clear colour shows through";
    }
}

}  // namespace
}  // namespace platform::gl
