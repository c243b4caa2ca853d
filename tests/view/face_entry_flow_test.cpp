// The launcher's turns between faces, on a real cube view: after each turn the face being
// entered faces the main camera, turned as the face-entry orientations say.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/launcher/app_scene.h"
#include "app/launcher/game_launcher.h"
#include "base/log.h"
#include "base/paths.h"
#include "platform/rotation.h"
#include "platform/runtime.h"
#include "view/cube_geometry.h"
#include "view/cube_template.h"
#include "view/face_entry.h"

namespace {

// Builds the whole app scene with a fixed clock and lets the launcher turn a cube view from face
// to face, for orders 2 to 4. For each face it sets the current face, enters the Rotation state
// and runs enough frames for the turn to finish. It then compares the view's rotation with the
// face-entry orientation and checks that the face's normal points at the main camera. Settings go
// to a temporary directory that is emptied before the run and removed after it.
TEST(FaceEntryFlow, EachTurnShowsTheFaceBeingEnteredToTheMainCamera) {
    base::LogCapture quiet;
    const auto dir = std::filesystem::temp_directory_path() / "cubewise_view_face_entry_flow";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    base::set_data_dir(dir);
    platform::RuntimeOptions options;
    options.clock = std::make_unique<platform::FixedClock>();
    options.settings_file = dir / "settings.json";
    auto runtime = std::make_unique<platform::Runtime>(std::move(options));
    app::GameLauncher& launcher = app::BuildAppScene(*runtime);
    view::RegisterCubeTemplates(*runtime);
    runtime->run(1);

    for (int n = 2; n <= 4; ++n) {
        launcher.manual().ManualCamera(true, n);
        launcher.manual().BuildCubeManual(n);
        platform::Node* cube_view = launcher.faces().CubeViewNode();
        ASSERT_TRUE(cube_view);
        const platform::Node& camera = *launcher.views().mainCamera.get();
        for (int face : {1, 2, 3, 4, 5, 0}) {  // forward to Front, then back to Up
            // The face has to be set before the state change, so that the turn is started with the
            // new face as its goal.
            launcher.faces().SetCurrentFace(face);
            launcher.ChangeState(app::EState::Rotation, {.turnFor = app::TurnFor::Manual});
            runtime->run(3 * 30);
            EXPECT_LT(platform::angle_between(cube_view->local_rotation(),
                                              view::FaceEntryOrientation(face)),
                      0.01f)
                << "n = " << n << ", face " << face;
            const view::Side side = view::side_of(static_cast<cube::EFaceName>(face));
            const glm::vec3 normal = cube_view->world_rotation() * view::side_frame(side).normal;
            // The middle of the face lies half the cube's size from the view's origin along the
            // normal; the direction to the camera is measured from there.
            const glm::vec3 centre = cube_view->transform_point(view::side_frame(side).normal *
                                                                (view::kCubeViewSize * 0.5f));
            const glm::vec3 to_camera = glm::normalize(camera.world_position() - centre);
            // A cosine of 0.8 allows about 37 degrees between normal and camera direction.
            EXPECT_GT(glm::dot(normal, to_camera), 0.8f) << "n = " << n << ", face " << face;
        }
    }
    // The runtime was given a settings file inside this directory, so it is destroyed before the
    // directory is removed.
    runtime.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
