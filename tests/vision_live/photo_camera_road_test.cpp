// The live scan road on photos: six rendered photos of one scrambled cube of each order (turned,
// tilted, JPEG, large frames), each as `scan-cube` takes it, as the photo camera's folder;
// scan-cube reads the cube photographed, and the app in its headless frame loop finds the size,
// reads every face, solves, and the solution solves that cube.
#include <array>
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
#include "vision/resolve/cube_resolver.h"
#include "vision/resolve/picture_faces.h"
#include "vision/scan_states.h"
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

// The letters of one side of the hidden cube in the side's own order (the model keeps its
// sides in the order U, L, F, R, B, D).
std::string side_letters(const view::DemoCamera& cube, int order, char side) {
    const size_t per_side = static_cast<size_t>(order * order);
    return cube.hidden().state.substr(1 + std::string("ULFRBD").find(side) * per_side, per_side);
}

// Writes the six faces of the demo camera's hidden cube as photos named by face letter, each
// as the solve input reads it (the way `scan-cube` takes them); returns their paths in the
// order U, R, F, D, L, B.
std::array<std::string, 6> write_photos(const view::DemoCamera& cube, int order,
                                        const fs::path& dir) {
    const std::string sides = "URFDLB";  // the solve input's order
    std::array<std::string, 6> paths;
    for (int f = 0; f < 6; ++f) {
        vision::synth::FaceScene scene;
        scene.size = {1280, 960};
        scene.pose.roll = f % 2 ? 10 : -8;
        scene.pose.tilt_x = 12;
        scene.pose.tilt_y = -10;
        scene.pose.face_size = 0.6;
        scene.look.clutter = true;
        scene.look.noise_sigma = 3;
        scene.look.seed = static_cast<std::uint32_t>(f + 1);
        const std::string letters = side_letters(cube, order, sides[static_cast<size_t>(f)]);
        cv::Mat bgr;
        cv::cvtColor(vision::synth::render_face(letters, order, scene), bgr, cv::COLOR_RGBA2BGR);
        const auto file =
            dir / (std::string(1, sides[static_cast<size_t>(f)]) + (f % 2 ? ".jpg" : ".png"));
        EXPECT_TRUE(cv::imwrite(file.string(), bgr));
        paths[static_cast<size_t>(f)] = file.string();
    }
    return paths;
}

bool solves(const std::string& state, const std::vector<std::string>& moves) {
    // The first character of the state is dropped and the rest is read in face order ULFRBD, which
    // differs from the order of the photo names.
    cube::RubiksCube model(state.substr(1), "ULFRBD");
    for (const auto& m : moves) model.rotate(m);
    return model.solved();
}

TEST(PhotoCameraRoad, ReadsSixPhotosAndSolves) {
    for (const auto& [order, scramble] : {std::pair<int, const char*>{3, "R U F' L D2 B"},
                                          {2, "R U F' R2 U'"},
                                          {4, "R U F' L D2 B"}}) {
        SCOPED_TRACE(order);
        Folder photos("road" + std::to_string(order));
        view::DemoCameraOptions demo;
        demo.order = order;
        demo.scramble = scramble;
        demo.mode = platform::ReaderCamera::Mode::Synchronous;
        const view::DemoCamera cube(demo);
        const auto paths = write_photos(cube, order, photos.dir);
        // `scan-cube` reads these six photos as the cube photographed ...
        const auto read = vision::resolve::read_face_pictures(paths);
        ASSERT_TRUE(read.failures.empty()) << read.error;
        const auto resolved = vision::resolve::resolve_faces(read.faces);
        std::string expected;
        for (char side : std::string("URFDLB")) expected += side_letters(cube, order, side);
        EXPECT_EQ(resolved.resolved, expected);
        // ... and the app, shown the same photos, solves that cube.
        base::set_data_dir(photos.dir);
        base::LogCapture log;

        ui::AppHarnessOptions options;
        options.camera = "photos:" + photos.dir.string();
        options.autopilot = true;
        options.settingsFile = photos.dir / "settings.json";
        options.configure = [](app::GameLauncher& launcher) { launcher.tables().SetWork([] {}); };
        ui::AppHarness app(std::move(options));
        ui::Autopilot& pilot = *app.autopilot();
        ASSERT_TRUE(app.StepUntil([&] { return pilot.result.done(); }, pilot.maxFrames + 1));
        ASSERT_TRUE(pilot.result.failure.empty()) << pilot.result.failure;
        EXPECT_EQ(pilot.result.size, order);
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

// Turning to another face the camera shows no face for a moment, as a live camera does: the
// scan sees the face asked before leave the view, so a face of a 2x2x2 that shows the letters
// of the face before it is read as the next face, not held back as that face still in view.
TEST(PhotoCamera, TurningToAnotherFaceShowsNoFaceForAMoment) {
    Folder photos("turn");
    view::DemoCameraOptions demo;
    demo.order = 2;
    demo.mode = platform::ReaderCamera::Mode::Synchronous;
    write_photos(view::DemoCamera(demo), 2, photos.dir);
    view::PhotoCamera camera(photos.dir.string(), platform::ReaderCamera::Mode::Synchronous);
    camera.play();
    auto uniform = [&] {
        camera.poll();
        double lo = 0, hi = 0;
        cv::Mat grey;
        cv::cvtColor(camera.frame(), grey, cv::COLOR_RGBA2GRAY);
        cv::minMaxLoc(grey, &lo, &hi);
        return lo == hi;
    };
    EXPECT_FALSE(uniform());
    camera.set_face(1);
    int turning = 0;
    while (turning < 100 && uniform()) ++turning;
    EXPECT_GE(turning, vision::RecognitionScan::kAwayFrames);
    EXPECT_FALSE(uniform());  // the new face, held
}
