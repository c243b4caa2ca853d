// The live scan road on photos: six rendered photos of one scrambled cube (turned, tilted,
// JPEG, large frames) as the photo camera's folder; the app in its headless frame loop finds
// the size, reads every face, solves, and the solution solves the cube photographed.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "base/log.h"
#include "base/paths.h"
#include "cube/rubiks_cube.h"
#include "ui/app_harness.h"
#include "ui/autopilot.h"
#include "view/demo_camera.h"
#include "view/photo_camera.h"
#include "vision/synthetic/face_renderer.h"

namespace {

namespace fs = std::filesystem;

// Runs a whole scan through the app with photo files in place of a live camera. A demo camera
// built from a scramble holds the hidden cube, write_photos renders its faces into a Folder, and
// the harness steps the app under an autopilot until that is done. The solution is then judged by
// solves, which plays it on the hidden state. Folder owns its directory for one scope and must be
// declared before the app that reads from it, so that it is removed last.
struct Folder {
    fs::path dir;
    explicit Folder(const std::string& name)
        : dir(fs::temp_directory_path() / ("cubewise_photos_" + name)) {
        // Leftovers of an interrupted run go first; a stale photo would make the empty-folder test
        // meaningless.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Folder() { fs::remove_all(dir); }
};

// Writes the six faces of the demo camera's hidden cube as photos named by face letter.
void write_photos(const view::DemoCamera& cube, int order, const fs::path& dir) {
    const char* letters = "URDBLF";  // the demo camera's face numbers
    for (int f = 0; f < 6; ++f) {
        vision::synth::FaceScene scene;
        scene.size = {1280, 960};
        scene.pose.roll = f % 2 ? 24 : -18;
        scene.pose.tilt_x = 12;
        scene.pose.tilt_y = -10;
        scene.pose.face_size = 0.6;
        scene.look.clutter = true;
        scene.look.noise_sigma = 3;
        scene.look.seed = static_cast<std::uint32_t>(f + 1);
        cv::Mat bgr;
        // The renderer gives RGBA and imwrite expects BGR; without the conversion red and blue
        // would be exchanged in the file.
        cv::cvtColor(vision::synth::render_face(cube.face_letters(f), order, scene), bgr,
                     cv::COLOR_RGBA2BGR);
        // Odd numbers become JPEG (R, B, F) and even ones PNG (U, D, L), so one scan reads both
        // formats.
        const auto file = dir / (std::string(1, letters[f]) + (f % 2 ? ".jpg" : ".png"));
        ASSERT_TRUE(cv::imwrite(file.string(), bgr));
    }
}

bool solves(const std::string& state, const std::vector<std::string>& moves) {
    // The first character of the state is dropped and the rest is read in face order ULFRBD, which
    // differs from the order of the photo names.
    cube::RubiksCube model(state.substr(1), "ULFRBD");
    for (const auto& m : moves) model.rotate(m);
    return model.solved();
}

TEST(PhotoCameraRoad, ReadsSixPhotosAndSolves) {
    for (const auto& [order, scramble] :
         {std::pair<int, const char*>{3, "R U F' L D2 B"}, {2, "R U F' R2 U'"}}) {
        SCOPED_TRACE(order);
        Folder photos("road" + std::to_string(order));
        view::DemoCameraOptions demo;
        demo.order = order;
        demo.scramble = scramble;
        demo.mode = platform::ReaderCamera::Mode::Synchronous;
        const view::DemoCamera cube(demo);
        write_photos(cube, order, photos.dir);
        base::set_data_dir(photos.dir);
        base::LogCapture log;

        ui::AppHarnessOptions options;
        options.camera = "photos:" + photos.dir.string();
        options.autopilot = true;
        // The settings live in the temporary folder, so they start fresh and vanish with it.
        options.settingsFile = photos.dir / "settings.json";
        options.configure = [](app::GameLauncher& launcher) { launcher.SetTableWork([] {}); };
        ui::AppHarness app(std::move(options));
        ui::Autopilot& pilot = *app.autopilot();
        // One frame more than the pilot's own limit lets the pilot stop by itself and give its
        // reason before the stepping runs out.
        ASSERT_TRUE(app.StepUntil([&] { return pilot.result.done(); }, pilot.maxFrames + 1));
        ASSERT_TRUE(pilot.result.failure.empty()) << pilot.result.failure;
        EXPECT_EQ(pilot.result.size, order);
        // Many move lists solve one cube, so the effect is checked and not the text.
        EXPECT_TRUE(solves(cube.hidden().state, pilot.result.solution));
    }
}

TEST(PhotoCamera, MissingOrBadPhotosAreAClearError) {
    Folder photos("bad");
    EXPECT_THROW(view::PhotoCamera((photos.dir / "none").string(),
                                   platform::ReaderCamera::Mode::Synchronous),
                 std::invalid_argument);
    try {
        view::PhotoCamera camera(photos.dir.string(), platform::ReaderCamera::Mode::Synchronous);
        // FAIL returns from the test and throws no invalid_argument, so the handler below cannot
        // swallow it.
        FAIL() << "an empty folder was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("no picture U"), std::string::npos) << e.what();
    }
    for (const char* f : {"U.png", "R.png", "F.png", "D.png", "L.png", "B.png"})
        cv::imwrite((photos.dir / f).string(), cv::Mat(40, 40, CV_8UC3, cv::Scalar::all(90)));
    // The other five pictures stay readable, so the error can only be about U. The temporary
    // stream closes at the end of this statement, before the camera opens the file.
    std::ofstream(photos.dir / "U.png", std::ios::trunc) << "not a picture";
    try {
        view::PhotoCamera camera(photos.dir.string(), platform::ReaderCamera::Mode::Synchronous);
        FAIL() << "a damaged photo was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("U.png"), std::string::npos) << e.what();
    }
}

}  // namespace
