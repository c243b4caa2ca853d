#include "app/launcher/app_scene.h"

#include "app/launcher/game_launcher.h"
#include "app/launcher/standin_panels.h"
#include "platform/rect_transform.h"
#include "platform/scene_camera.h"
#include "platform/widgets.h"

namespace app {
namespace {

std::unique_ptr<platform::Node> StandInScreen(ScreenId id) {
    auto node = std::make_unique<platform::Node>(ScreenName(id));
    if (id == ScreenId::Main) node->add_component<StandInPanelMain>();
    if (id == ScreenId::Manual) node->add_component<StandInPanelManual>();
    if (id == ScreenId::Loading) node->add_component<StandInPanelLoading>();
    return node;
}

GameLauncher& MakeLauncher(platform::Runtime& runtime, const AppSceneOptions& options) {
    platform::Node& root = runtime.scene().root();
    platform::Node& launcherNode = root.create_child("GameLauncher");
    GameLauncher& launcher = launcherNode.add_component<GameLauncher>(runtime);
    launcher.SetLogging(options.logEnable, options.logTags);

    platform::Node& mainCamera = root.create_child("Main Camera");
    mainCamera.add_component<platform::SceneCamera>();
    launcher.views().mainCamera = mainCamera.ref();

    // The camera preview is drawn behind the 3D scene, the screens over it.
    platform::Node& previewCanvas = root.create_child("PreviewCanvas");
    previewCanvas.add_component<platform::Canvas>().sort_order = -1;
    platform::Node& preview = previewCanvas.create_child("CameraImage");
    preview.add_component<platform::RectTransform>().set_fixed({0.5f, 0.5f}, {1080, 1440});
    auto& previewImage = preview.add_component<platform::Image>();
    previewImage.raycast_target = false;
    previewImage.color = {0, 0, 0, 1};  // until the first frame arrives
    launcher.scan().SetCameraImage(preview);

    platform::Node& canvas = root.create_child("Canvas");
    canvas.add_component<platform::Canvas>();
    platform::Node& uiCamera = root.create_child("UICamera");
    auto& screenCamera = uiCamera.add_component<platform::SceneCamera>();
    screenCamera.depth = 1;  // over the main camera
    // Whether it draws the cube too is set by ManualCamera: only in the manual view.
    launcher.views().uiCamera = uiCamera.ref();

    launcher.views().dummy2x2x2 = root.create_child("dummy2x2x2").ref();
    launcher.views().dummy3x3x3 = root.create_child("dummy3x3x3").ref();
    launcher.views().dummy4x4x4 = root.create_child("dummy4x4x4").ref();
    // The screen camera starts in its place outside the cube and without a background of its
    // own, so the preview and the main camera's picture show through.
    launcher.manual().ManualCamera(false, 0);
    return launcher;
}

ScreenHost HostOf(GameLauncher& launcher, const AppSceneOptions& options) {
    ScreenHost host = launcher.Host();
    host.cameras = options.cameras;
    return host;
}

}  // namespace

AppSceneBuild::AppSceneBuild(platform::Runtime& runtime, AppSceneOptions options)
    : options_(std::move(options)),
      launcher_(MakeLauncher(runtime, options_)),
      canvas_(*runtime.scene().root().find_child("Canvas")),
      host_(HostOf(launcher_, options_)) {}

bool AppSceneBuild::Done() const {
    return next_ >= kScreens.size();
}

void AppSceneBuild::BuildNext() {
    if (Done()) return;
    const ScreenEntry& entry = kScreens[next_++];
    auto it = options_.screens.find(entry.id);
    std::unique_ptr<platform::Node> screen =
        it != options_.screens.end() && it->second ? it->second(host_) : StandInScreen(entry.id);
    screen->set_name(entry.name);
    if (!screen->get_component<platform::RectTransform>())
        screen->add_component<platform::RectTransform>().set_stretch();
    // At launch only the logo screen shows.
    screen->set_active(entry.id == ScreenId::Logo);
    launcher_.screens().AddScreen(entry.id, canvas_.add_child(std::move(screen)));
}

GameLauncher& BuildAppScene(platform::Runtime& runtime, const AppSceneOptions& options) {
    AppSceneBuild build(runtime, options);
    while (!build.Done()) build.BuildNext();
    return build.launcher();
}

}  // namespace app
