// Colouring the cube views, their touch targets, and the face being entered facing the user.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/mesh.h"
#include "platform/scene_camera.h"
#include "view/cube_template.h"
#include "view/face_entry.h"
#include "view/materials.h"
#include "view/sticker_tile.h"
#include "view_rig.h"

namespace {

using cube::Cubface;
using cube::EFaceName;
using viewtest::ViewRig;

// Paints cube views from face records and reads them back as one letter per sticker, then checks
// how stickers are numbered, hit by rays and turned to the user. The helper builds a record from a
// face name and a string of letters; DoColor applies it to the view, and the rig's Read returns
// all faces joined in the order U, L, F, R, B, D, with 'A' for a sticker without colour. So face k
// of a cube of order N starts at offset k*N*N in that string, which is where the substring
// positions below come from.
Cubface face_of(EFaceName name, const std::string& letters) {
    Cubface f;
    f.faceName = name;
    for (char c : letters) f.cubies.emplace_back(0, 0, 0, 0, std::string(1, c), 0, 0, false);
    return f;
}

int count_of(const std::string& s, char c) {
    return static_cast<int>(std::count(s.begin(), s.end(), c));
}

TEST(StickerPainter, DoColorPaintsOneFaceAndLeavesTheOthers) {
    ViewRig rig(3);
    rig.solver().ClearAllFaces();
    EXPECT_EQ(rig.Read(), std::string(54, 'A'));
    rig.solver().DoColor(face_of(EFaceName::Front, "UFRDBLUFR"));
    // Front is the third side (U, L, F, R, B, D) of the model's order.
    EXPECT_EQ(rig.Read(), std::string(18, 'A') + "UFRDBLUFR" + std::string(27, 'A'));
    rig.solver().DoColor(face_of(EFaceName::Right, "RRRRRRRRR"));
    // Front takes offsets 18 to 26 and Right 27 to 35, so these 18 letters show that painting
    // Right left the earlier Front colours alone.
    EXPECT_EQ(rig.Read().substr(18, 18), "UFRDBLUFRRRRRRRRRR");
}

TEST(StickerPainter, UnsetClearedAndMissingStickersShowNoColour) {
    ViewRig rig(2);
    rig.solver().DoColor(face_of(EFaceName::Up, "UUUU"));
    rig.solver().DoColor(face_of(EFaceName::Up, "AAAA"));
    EXPECT_EQ(rig.Read().substr(0, 4), "AAAA");
    rig.solver().DoColor(face_of(EFaceName::Up, "UUUU"));
    // The record passed here still carries U letters; ClearFace must blank the face that the
    // record names, whatever letters it holds.
    rig.solver().ClearFace(face_of(EFaceName::Up, "UUUU"));
    EXPECT_EQ(rig.Read().substr(0, 4), "AAAA");
    // A cleared sticker, and a record with fewer stickers than the face.
    Cubface cleared = face_of(EFaceName::Down, "DDDD");
    cleared.ClearColor();
    // Only sticker 1 gets its letter back, hence "ADAA" at offset 20, where Down begins after five
    // faces of four stickers.
    cleared.SetColor(1, "D");
    rig.solver().DoColor(cleared);
    EXPECT_EQ(rig.Read().substr(20, 4), "ADAA");
    // The record has two stickers for a face of four. The other two must turn blank, so the D
    // painted at index 1 is replaced and nothing of the earlier colours remains.
    rig.solver().DoColor(face_of(EFaceName::Down, "BB"));
    EXPECT_EQ(rig.Read().substr(20, 4), "BBAA");
    rig.solver().DoColor(face_of(EFaceName::Max, "UUUU"));  // no such face: nothing changes
    // Of the 24 stickers only the two B on Down are coloured, which leaves 22 blank.
    EXPECT_EQ(count_of(rig.Read(), 'A'), 22);
    rig.solver().ClearAllFaces();
    EXPECT_EQ(rig.Read(), std::string(24, 'A'));
}

TEST(StickerPainter, ResetRotationTurnsTheUpFaceToTheUser) {
    ViewRig rig(4);
    // Starts from an arbitrary pose, so the angles checked below can only come from ResetRotation.
    rig.view().set_local_euler({10, 20, 30});
    rig.solver().ResetRotation();
    const glm::vec3 e = rig.view().local_euler();
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.y, 290, 1e-3);
    EXPECT_NEAR(e.z, 90, 1e-3);
}

TEST(StickerPainter, DoStartThroughTheAppInterfaceStartsTheViewsEngine) {
    ViewRig rig(2);
    rig.engine().rotateTime = 0.1f;
    rig.Play({"R"});
    // Proves that the move really changed the arrangement; otherwise the equality after DoStart
    // would hold without DoStart doing anything.
    ASSERT_NE(rig.engine().cube, rig.engine().cubeOriginal);
    app::ICubeView& s = rig.solver();
    s.DoStart(1);
    EXPECT_FLOAT_EQ(rig.engine().rotateTime, 1);
    EXPECT_EQ(rig.engine().cube, rig.engine().cubeOriginal);
}

// Touch targets are numbered 1 ... 6*N*N face by face (U, L, F, R, B, D), each face in its
// own sticker order.
TEST(CubeView, StickersAreTouchTargetsNumberedFaceByFace) {
    // Each first number is 1 plus the stickers of the faces before it. Right is fourth, so it
    // starts at 3*4+1 = 13, 3*9+1 = 28 and 3*16+1 = 49.
    const struct {
        EFaceName face;
        int first[3];  // for N = 2, 3, 4
    } table[] = {{EFaceName::Up, {1, 1, 1}},      {EFaceName::Left, {5, 10, 17}},
                 {EFaceName::Front, {9, 19, 33}}, {EFaceName::Right, {13, 28, 49}},
                 {EFaceName::Back, {17, 37, 65}}, {EFaceName::Down, {21, 46, 81}}};
    for (int n = 2; n <= 4; ++n) {
        ViewRig rig(n);
        const auto& dict = rig.solver().cubletDict;
        ASSERT_EQ(dict.size(), 6u);
        for (const auto& row : table) {
            const auto& list = dict.at(row.face);
            ASSERT_EQ(list.size(), static_cast<std::size_t>(n * n));
            for (int i = 0; i < n * n; ++i) {
                EXPECT_EQ(list[static_cast<std::size_t>(i)]->name(),
                          std::to_string(row.first[n - 2] + i));
                EXPECT_TRUE(
                    list[static_cast<std::size_t>(i)]->get_component<platform::TouchTarget>());
            }
        }
        // The total must be 24, 54 or 96, which rules out tiles in the view beyond those listed in
        // the six faces.
        EXPECT_EQ(rig.view().find_components<view::StickerTile>(true).size(),
                  static_cast<std::size_t>(6 * n * n));
    }
}

TEST(CubeView, RayThroughAStickerHitsItsTarget) {
    ViewRig rig(3);
    rig.view().set_local_position({0, 0, 0});
    rig.view().set_local_rotation(view::FaceEntryOrientation(static_cast<int>(EFaceName::Left)));
    platform::Node& camera = rig.runtime().scene().root().create_child("camera");
    camera.set_local_position({0, 0, -10});
    // Sticker 4 of the Left face (its centre) shows in the middle of the screen, a little off.
    const glm::vec3 target = rig.solver().cubletDict.at(EFaceName::Left)[4]->world_position();
    const platform::Ray ray{camera.world_position(),
                            glm::normalize(target - camera.world_position())};
    const auto hit = platform::raycast(rig.runtime().scene(), ray);
    ASSERT_TRUE(hit);
    // Left starts at 10 for a cube of order 3, so its sticker at index 4 carries the number 14.
    EXPECT_EQ(hit->node->name(), "14");
}

TEST(FaceEntry, EachFaceBeingEnteredFacesTheUser) {
    // The main camera looks along +z.
    for (int face = 0; face < 6; ++face) {
        const view::Side side = view::side_of(static_cast<EFaceName>(face));
        const glm::vec3 normal = view::FaceEntryOrientation(face) * view::side_frame(side).normal;
        // A face turned to a camera that looks along +z has a normal near -z; -0.9 allows a tilt
        // of about 25 degrees.
        EXPECT_LT(normal.z, -0.9f) << "face " << face;
    }
    EXPECT_TRUE(view::FaceOnScreen(3, 6).empty());
}

}  // namespace
