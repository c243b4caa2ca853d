// Runs the window backend under a private Xvfb server and checks what it drew.
#include <dlfcn.h>

#include <filesystem>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "xvfb_server.h"

#include <SDL.h>

#include <cstring>

// Mesa, fontconfig and SDL keep some allocations until exit; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libGLX_mesa\nleak:libgallium\nleak:libLLVM\nleak:libSDL2\n"
           "leak:libX11\nleak:libdbus\nleak:libglapi\nleak:swrast_dri\nleak:libEGL_mesa\n";
}

namespace platform::sdl {
namespace {
namespace fs = std::filesystem;

// A private X server for the whole suite.
class Xvfb : public ::testing::Environment {
  public:
    void SetUp() override {
        display_ = server_.start().empty();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Keep the GL driver mapped after it is closed, so leak reports can name (and the
        // suppressions above can skip) what it keeps.
        for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    }
    void TearDown() override { server_.stop(); }
    static bool display_;

  private:
    test_support::XvfbServer server_;
};
bool Xvfb::display_ = false;
const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new Xvfb);

struct Scenery {
    std::shared_ptr<Material> red =
        std::make_shared<Material>(Material{"red", {0.9f, 0.1f, 0.1f, 1}});
    std::shared_ptr<Material> green =
        std::make_shared<Material>(Material{"green", {0.1f, 0.9f, 0.1f, 1}});
};

void build_scene(Runtime& rt, Scenery& s) {
    Node& root = rt.scene().root();
    Node& cam = root.create_child("Main Camera");
    cam.set_local_position({0, 0, -6});
    auto& camera = cam.add_component<SceneCamera>();
    camera.field_of_view = 45;
    camera.background = {0.1f, 0.1f, 0.12f, 1};
    Node& box = root.create_child("Cubelet");
    box.set_local_euler({20, 30, 0});
    auto& mr = box.add_component<MeshRenderer>();
    mr.mesh = Mesh::box({1.5f, 1.5f, 1.5f});
    mr.material = s.red;
    // A small green marker off to the upper right, to check projection against ray casts.
    Node& marker = root.create_child("Marker");
    marker.set_local_position({1.3f, 2.2f, 0});
    auto& mm = marker.add_component<MeshRenderer>();
    mm.mesh = Mesh::rounded_tile({0.3f, 0.3f}, 0.05f);
    mm.material = s.green;
    marker.add_component<TouchTarget>().size = {0.3f, 0.3f, 0.01f};

    Node& canvas = root.create_child("Canvas");
    canvas.add_component<Canvas>();
    Node& bar = canvas.create_child("Bar");  // blue strip along the bottom
    bar.add_component<RectTransform>().set_fixed({0.5f, 0}, {1080, 200}, {0, 100});
    bar.add_component<Image>().color = {0.1f, 0.3f, 0.95f, 1};
    Node& off = canvas.create_child("Button_Previous");  // a disabled white button, top left
    off.add_component<RectTransform>().set_fixed({0, 1}, {300, 150}, {200, -120});
    off.add_component<Image>();
    off.add_component<Button>().interactable = false;
    Node& label = canvas.create_child("Title");
    label.add_component<RectTransform>().set_fixed({0.5f, 1}, {1000, 160}, {0, -400});
    auto& text = label.add_component<Text>();
    text.text = "<color=white>Cubewise \xe9\xad\x94\xe6\x96\xb9 \xed\x81\x90\xeb\xb8\x8c</color>";
    text.font_size = 90;
}

TEST(Window, ScreenshotShowsTheSceneTheWidgetsAndTheText) {
    if (!Xvfb::display_) GTEST_SKIP() << "Xvfb is not available";
    const fs::path dir =
        fs::temp_directory_path() / ("cubewise_window_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";

    WindowOptions w;
    w.screenshot = shot;
    w.screenshot_frames = 3;
    auto backend = std::make_unique<SdlBackend>(w);
    SdlBackend& b = *backend;
    RuntimeOptions o;
    o.backend = std::move(backend);
    o.clock = std::make_unique<FixedClock>();
    o.resource_dir = dir;
    o.settings_file = dir / "settings.json";
    Runtime rt(std::move(o));
    Scenery s;
    build_scene(rt, s);
    EXPECT_EQ(rt.run(100), 3);  // stops itself once the picture is saved
    ASSERT_TRUE(b.screenshot_written()) << b.screenshot_error();
    EXPECT_EQ(rt.input().screen_size(), glm::ivec2(540, 960));

    const cv::Mat img = cv::imread(shot.string());  // BGR
    ASSERT_EQ(img.size(), cv::Size(540, 960));
    auto at = [&](int x, int y_from_top) { return img.at<cv::Vec3b>(y_from_top, x); };
    const cv::Vec3b centre = at(270, 480);  // the lit red box
    EXPECT_GT(centre[2], centre[1] + 60);
    EXPECT_GT(centre[2], centre[0] + 60);
    const cv::Vec3b background = at(20, 600);
    EXPECT_NEAR(background[0], 0.12 * 255, 4);
    const cv::Vec3b bar = at(270, 940);
    EXPECT_GT(bar[0], 200);
    EXPECT_LT(bar[2], 60);
    // The marker sits where the camera projects it, and a ray through that pixel hits it.
    const SceneCamera& camera = *rt.scene().find_component<SceneCamera>();
    const glm::vec3 sp = camera.world_to_screen_point(rt.scene().find("Marker")->world_position(),
                                                      rt.input().screen_size());
    const cv::Vec3b marker = at(static_cast<int>(sp.x), 960 - static_cast<int>(sp.y));
    EXPECT_GT(marker[1], marker[2] + 60);
    EXPECT_GT(sp.x, 300);  // right of centre
    EXPECT_GT(sp.y, 480);  // above centre
    auto hit =
        raycast(rt.scene(), camera.screen_point_to_ray(glm::vec2(sp), rt.input().screen_size()));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->name(), "Marker");
    // The disabled button: white times 0.78 at half opacity over the background.
    const cv::Vec3b button = at(100, 60);
    EXPECT_NEAR(button[1], 0.5 * 0.784 * 255 + 0.5 * 0.1 * 255, 8);
    // The title: white glyph pixels in its band, none beyond it.
    const cv::Mat band = img(cv::Rect(20, 160, 500, 80));
    cv::Mat white;
    cv::inRange(band, cv::Scalar(200, 200, 200), cv::Scalar(255, 255, 255), white);
    EXPECT_GT(cv::countNonZero(white), 500);
    if (const char* keep = std::getenv("CUBEWISE_KEEP_SCREENSHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

TEST(Window, InputFromTheWindowReachesButtons) {
    if (!Xvfb::display_) GTEST_SKIP() << "Xvfb is not available";
    auto backend = std::make_unique<SdlBackend>(WindowOptions{});
    RuntimeOptions o;
    o.backend = std::move(backend);
    o.clock = std::make_unique<FixedClock>();
    const fs::path dir =
        fs::temp_directory_path() / ("cubewise_window_in_" + std::to_string(getpid()));
    o.resource_dir = dir;
    o.settings_file = dir / "settings.json";
    Runtime rt(std::move(o));
    Node& canvas = rt.scene().root().create_child("Canvas");
    canvas.add_component<Canvas>();
    Node& next = canvas.create_child("Button_Next");
    next.add_component<RectTransform>().set_fixed({0.5f, 0.5f}, {400, 400});
    next.add_component<Image>();
    int clicks = 0;
    next.add_component<Button>().on_click = [&] { ++clicks; };
    rt.step();
    // A left click in the middle of the 540 x 960 window, as SDL reports it.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 270;
        e.button.y = 480;
        SDL_PushEvent(&e);
    }
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strcpy(t.text.text, "u");
    SDL_PushEvent(&t);
    rt.step();
    EXPECT_EQ(rt.input().typed_text(), "u");
    rt.step();
    EXPECT_EQ(clicks, 1);
    fs::remove_all(dir);
}

TEST(Window, MasksClipTheClipboardRoundTripsAndResizesReachTheInput) {
    if (!Xvfb::display_) GTEST_SKIP() << "Xvfb is not available";
    const fs::path dir =
        fs::temp_directory_path() / ("cubewise_window_clip_" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto backend = std::make_unique<SdlBackend>(WindowOptions{});
    SdlBackend& b = *backend;
    RuntimeOptions o;
    o.backend = std::move(backend);
    o.clock = std::make_unique<FixedClock>();
    o.resource_dir = dir;
    o.settings_file = dir / "settings.json";
    Runtime rt(std::move(o));
    // A white 1080-wide strip inside a mask that keeps only the left half of the canvas.
    Node& canvas = rt.scene().root().create_child("Canvas");
    canvas.add_component<Canvas>();
    Node& mask = canvas.create_child("Viewport");
    mask.add_component<RectTransform>().set_fixed({0, 0.5f}, {540, 400}, {270, 0});
    mask.add_component<RectMask>();
    Node& strip = mask.create_child("Strip");
    strip.add_component<RectTransform>().set_fixed({0, 0.5f}, {1080, 200}, {540, 0});
    strip.add_component<Image>();
    rt.step();
    const fs::path shot = dir / "clip.png";
    b.screenshot_next_frame(shot);
    rt.step();
    ASSERT_TRUE(b.screenshot_written()) << b.screenshot_error();
    const cv::Mat img = cv::imread(shot.string());
    EXPECT_GT(img.at<cv::Vec3b>(480, 100)[1], 200);  // inside the mask: white
    EXPECT_LT(img.at<cv::Vec3b>(480, 400)[1], 30);   // the strip beyond it is clipped

    ASSERT_TRUE(b.set_clipboard("R U R' U'"));
    EXPECT_EQ(b.clipboard(), "R U R' U'");

    std::vector<glm::ivec2> resizes;
    rt.add_input_handler([&](const InputEvent& e) {
        if (auto* r = std::get_if<ResizeEvent>(&e)) resizes.push_back(r->size);
    });
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 600);
    for (int i = 0; i < 10 && rt.input().screen_size() != glm::ivec2(800, 600); ++i) rt.step();
    EXPECT_EQ(rt.input().screen_size(), glm::ivec2(800, 600));
    ASSERT_FALSE(resizes.empty());
    EXPECT_EQ(resizes.back(), glm::ivec2(800, 600));
    EXPECT_EQ(rt.draw_list().drawable, glm::ivec2(800, 600));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace platform::sdl
