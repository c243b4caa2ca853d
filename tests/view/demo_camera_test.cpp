// The demo camera shows each face as the on-screen cube does, so that reading its six faces
// the way the app does gives back the hidden cube.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cube/face_record.h"
#include "platform/mesh.h"
#include "platform/scene_camera.h"
#include "view/demo_camera.h"
#include "view/face_entry.h"
#include "view/materials.h"
#include "view/sticker_tile.h"
#include "view_rig.h"
#include "vision/frame_sweep.h"
#include "vision/rubiks_opencv.h"

namespace {

using cube::Cubface;
using cube::EFaceName;

// What the app does with a face read from a frame: Right is stored after R(), Down after D();
// the solve input joins the faces in the order U, R, F, D, L, B.
std::string solve_input_from_readings(const std::vector<std::string>& readings) {
    std::vector<Cubface> stored(6);
    for (int f = 0; f < 6; ++f) {
        Cubface& face = stored[static_cast<std::size_t>(f)];
        face.faceName = static_cast<EFaceName>(f);
        for (char c : readings[static_cast<std::size_t>(f)])
            face.cubies.emplace_back(0, 0, 0, 0, std::string(1, c), 0, 0, false);
        if (face.faceName == EFaceName::Right) face.R();
        if (face.faceName == EFaceName::Down) face.D();
    }
    std::string input;
    for (EFaceName f : {EFaceName::Up, EFaceName::Right, EFaceName::Front, EFaceName::Down,
                        EFaceName::Left, EFaceName::Back})
        input += stored[static_cast<std::size_t>(f)].ToString();
    return input;
}

view::DemoCamera make_demo(int n, std::uint32_t seed, std::string scramble = "") {
    view::DemoCameraOptions o;
    o.order = n;
    o.seed = seed;
    o.scramble = std::move(scramble);
    o.mode = platform::ReaderCamera::Mode::Synchronous;
    return view::DemoCamera(o);
}

TEST(DemoCamera, TheSixFacesItShowsReadBackAsTheHiddenCube) {
    for (int n = 2; n <= 4; ++n)
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            view::DemoCamera demo = make_demo(n, seed);
            std::vector<std::string> readings;
            for (int f = 0; f < 6; ++f) readings.push_back(demo.face_letters(f));
            EXPECT_EQ(solve_input_from_readings(readings), demo.hidden().get_facelet_string(true))
                << "n = " << n << ", scramble " << demo.scramble();
        }
}

// The demo's letters are those the on-screen cube, coloured from the same cube and turned to
// the face being entered, shows to the main camera, read top row first, left to right.
TEST(DemoCamera, ShowsEachFaceAsTheOnScreenCubeDoes) {
    for (int n = 2; n <= 4; ++n) {
        view::DemoCamera demo = make_demo(n, 11);
        viewtest::ViewRig rig(n);
        rig.Paint(demo.hidden());
        rig.view().set_local_position({0, 0, 0});
        platform::Node& cam = rig.runtime().scene().root().create_child("Main Camera");
        cam.set_local_position({0, 0, -10});
        const auto& camera = cam.add_component<platform::SceneCamera>();
        for (int f = 0; f < 6; ++f) {
            rig.view().set_local_rotation(view::FaceEntryOrientation(f));
            struct Seen {
                glm::vec3 at;
                char letter;
            };
            std::vector<Seen> seen;
            for (view::StickerTile* tile : rig.view().find_components<view::StickerTile>(true)) {
                platform::Node& s = tile->node();
                const glm::vec3 normal = s.parent()->world_rotation() * tile->normal;
                if (glm::dot(normal, glm::vec3(0, 0, -1)) < 0.7f) continue;  // not towards us
                const auto* r = s.get_component<platform::MeshRenderer>();
                const auto letter = view::StickerMaterials::Default().LetterOf(r->material.get());
                seen.push_back({camera.world_to_screen_point(s.world_position(), {540, 960}),
                                letter.empty() ? '?' : letter[0]});
            }
            ASSERT_EQ(seen.size(), static_cast<std::size_t>(n * n)) << "face " << f;
            // Rows from the top (screen y grows upwards), then each row from the left, as
            // the scanner sorts its squares.
            std::sort(seen.begin(), seen.end(),
                      [](const Seen& a, const Seen& b) { return a.at.y > b.at.y; });
            for (auto row = seen.begin(); row != seen.end(); row += n)
                std::sort(row, row + n,
                          [](const Seen& a, const Seen& b) { return a.at.x < b.at.x; });
            std::string letters;
            for (const Seen& s : seen) letters += s.letter;
            EXPECT_EQ(letters, demo.face_letters(f)) << "n = " << n << ", face " << f;
        }
    }
}

// As the scan road reads them: the threshold sweep on the first face finds the order and a
// threshold, then every face is read at that threshold. A frame may show no face (the app
// waits for the next one), but a face that is read must be the right one.
TEST(DemoCamera, FramesItRendersAreReadByTheScannerAsTheHiddenCube) {
    for (int n = 2; n <= 4; ++n) {
        view::DemoCamera demo = make_demo(n, 5);
        demo.play();
        demo.poll();
        const auto sweep = vision::sweep_frame(demo.frame());
        ASSERT_TRUE(sweep) << "n = " << n;
        EXPECT_EQ(sweep->mode, n);
        std::vector<std::string> readings;
        for (int f = 0; f < 6; ++f) {
            demo.set_face(f);
            std::string read;
            for (int frame = 0; frame < 4 && read.empty(); ++frame) {
                demo.poll();
                ASSERT_TRUE(demo.did_update_this_frame());
                vision::RubiksOpenCV scanner;
                cube::Cubface face;
                if (scanner.analyze_cube(demo.frame(), face, static_cast<float>(sweep->canny)) == n)
                    read = face.ToString();
            }
            EXPECT_EQ(read, demo.face_letters(f)) << "n = " << n << ", face " << f;
            readings.push_back(read);
        }
        EXPECT_EQ(solve_input_from_readings(readings), demo.hidden().get_facelet_string(true))
            << "n = " << n;
    }
}

TEST(DemoCamera, AnnouncesItselfFollowsTheFaceAndReleases) {
    view::DemoCamera demo = make_demo(3, 1, "R U R' U'");
    int initialized = 0, disposed = 0;
    demo.set_events({[&] { ++initialized; }, [&] { ++disposed; }, {}});
    demo.poll();
    EXPECT_FALSE(demo.did_update_this_frame());
    demo.play();
    demo.play();
    EXPECT_EQ(initialized, 0);  // the outcome arrives in a later poll
    int entered = 4;
    demo.follow([&] { return entered; });
    demo.poll();
    EXPECT_EQ(initialized, 1);
    ASSERT_TRUE(demo.did_update_this_frame());
    EXPECT_EQ(demo.frame().type(), CV_8UC4);
    EXPECT_EQ(demo.frame().cols, 640);
    EXPECT_EQ(demo.face(), 4);
    entered = 6;  // past the last face
    demo.poll();
    EXPECT_EQ(demo.face(), 5);
    demo.stop();
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(demo.is_playing());
    demo.poll();
    EXPECT_FALSE(demo.did_update_this_frame());
    demo.stop();
    EXPECT_EQ(disposed, 1);
}

TEST(DemoCamera, DrawsOnItsOwnThreadByDefault) {
    view::DemoCameraOptions o;
    o.order = 2;
    o.width = 320;
    o.height = 240;
    view::DemoCamera demo(o);
    int initialized = 0;
    demo.set_events({[&] { ++initialized; }, {}, {}});
    demo.play();
    for (int i = 0; i < 400 && !demo.did_update_this_frame(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        demo.poll();
    }
    ASSERT_TRUE(demo.did_update_this_frame());
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(demo.frame().cols, 320);
    demo.stop();
}

TEST(DemoCamera, RejectsBadScramblesOrdersAndSizes) {
    EXPECT_THROW(make_demo(4, 1, "R M2"), std::invalid_argument);
    EXPECT_THROW(make_demo(3, 1, "U'2"), std::invalid_argument);
    EXPECT_THROW(make_demo(2, 1, "3Rw"), std::invalid_argument);
    EXPECT_THROW(make_demo(5, 1), std::invalid_argument);
    view::DemoCameraOptions tiny;
    tiny.width = 0;
    EXPECT_THROW(view::DemoCamera{tiny}, std::invalid_argument);
    // Extra blanks are fine; a given scramble is the one played.
    view::DemoCamera demo = make_demo(3, 1, "  F  R2 ");
    cube::RubiksCube expected(cube::solved_state(3), "URFDLB");
    expected.rotate("F");
    expected.rotate("R2");
    EXPECT_EQ(demo.hidden().state, expected.state);
}

}  // namespace
