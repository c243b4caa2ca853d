// The tap marker: a released tap on a sticker places the marker over it.
#include <gtest/gtest.h>

#include "platform/rect_transform.h"
#include "platform/scene_camera.h"
#include "view/cube_collider.h"
#include "view/cube_view.h"
#include "view/face_entry.h"
#include "view_rig.h"

namespace {

// Builds a three-layer cube view, a camera and a canvas with an inactive marker, then checks where
// a tap puts that marker. The constructor hands marker and canvas to the view's collider and gives
// the input the same screen size that OnScreen projects with; the two must agree or the taps would
// land elsewhere. A test projects a sticker to a screen point, taps there, and maps the marker's
// rectangle back to screen coordinates to compare.
struct ColliderRig {
    viewtest::ViewRig rig{3};
    platform::Node* marker = nullptr;
    platform::SceneCamera* camera = nullptr;
    view::UCubeCollider* collider = nullptr;
    glm::ivec2 screen{540, 960};

    ColliderRig() {
        platform::Node& root = rig.runtime().scene().root();
        platform::Node& cam = root.create_child("Main Camera");
        cam.set_local_position({0, 0, -10});
        camera = &cam.add_component<platform::SceneCamera>();
        platform::Node& canvas = root.create_child("Canvas");
        canvas.add_component<platform::Canvas>();
        canvas.add_component<platform::RectTransform>().set_stretch();
        marker = &canvas.create_child("Marker");
        marker->add_component<platform::RectTransform>();
        marker->set_active(false);
        rig.view().set_local_position({0, 0, 0});
        // Orientation 0 is that of the Up face, so the Up stickers used by the tests are turned
        // towards the camera at z = -10.
        rig.view().set_local_rotation(view::FaceEntryOrientation(0));
        collider = rig.view().get_component<view::UCubeCollider>();
        collider->tr = marker->ref();
        collider->canvas = canvas.ref();
        rig.runtime().input().set_screen_size(screen.x, screen.y);
    }

    // Press and release each get a step of their own, both at the same point, so the runtime sees
    // a tap spread over two frames and no drag.
    void Tap(glm::vec2 at) {
        rig.runtime().input().pointer_down(at);
        rig.runtime().step();
        rig.runtime().input().pointer_up(at);
        rig.runtime().step();
    }
    glm::vec2 OnScreen(const platform::Node& n) const {
        return glm::vec2(camera->world_to_screen_point(n.world_position(), screen));
    }
};

TEST(UCubeCollider, ATapOnAStickerPlacesTheMarkerOverIt) {
    ColliderRig c;
    platform::Node& sticker = *c.rig.solver().cubletDict.at(cube::EFaceName::Up)[2].get();
    const glm::vec2 at = c.OnScreen(sticker);
    c.Tap(at);
    ASSERT_TRUE(c.marker->active_self());
    const auto rect = platform::canvas_rect(*c.marker, c.screen);
    ASSERT_TRUE(rect);
    const glm::vec2 shown = platform::canvas_to_screen(rect->center(), c.screen);
    EXPECT_NEAR(shown.x, at.x, 0.5f);
    EXPECT_NEAR(shown.y, at.y, 0.5f);
}

TEST(UCubeCollider, ATapBesideTheCubeOrWithoutAScreenShowsNothing) {
    ColliderRig c;
    c.Tap({5, 5});
    EXPECT_FALSE(c.marker->active_self());
    platform::Node& sticker = *c.rig.solver().cubletDict.at(cube::EFaceName::Up)[0].get();
    // Calls the collider directly, because the rig's own screen size is never zero: even for a
    // real sticker the answer must be false and the marker stay inactive.
    EXPECT_FALSE(c.collider->PlaceMarker(sticker, {0, 0}));
    EXPECT_FALSE(c.marker->active_self());
}

}  // namespace
