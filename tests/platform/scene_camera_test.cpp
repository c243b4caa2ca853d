/*
 * Checks that the camera's world-to-screen mapping, its screen-to-ray mapping and its projection
 * matrix describe one and the same view, in perspective and orthographic mode. Several tests go
 * full circle: a world point becomes a pixel, the pixel becomes a ray, and the ray has to pass
 * through the point or hit the target there. The cameras and targets are components on nodes of a
 * scene, so node position and rotation enter the results too. A second block checks the vertices,
 * normals and indices of generated meshes.
 */
#include "platform/scene_camera.h"

#include <gtest/gtest.h>

#include "platform/rotation.h"
#include "platform/scene.h"

namespace platform {
namespace {

// Portrait, 540 / 960 = 0.5625, which is the aspect the tests hand to projection(). The screen
// centre is (270, 480).
const glm::ivec2 kScreen{540, 960};

TEST(SceneCamera, ALensShiftMovesThePictureAndTheRaysAlike) {
    Scene scene;
    Node& cam = scene.root().create_child("Main Camera");
    cam.set_local_euler({10, 20, 0});
    auto& camera = cam.add_component<SceneCamera>();
    // Built in the camera's own frame, 6 units ahead along its +z, so the turned camera still sees
    // it. The eye point (0.3, -0.2, -6) further down is the same place in the projection's
    // convention, where ahead is -z.
    const glm::vec3 point = cam.world_position() + cam.world_rotation() * glm::vec3(0.3f, -0.2f, 6);
    for (bool ortho : {false, true}) {
        camera.orthographic = ortho;
        // Reset on each pass, because the camera is reused and still holds the shift from the
        // perspective round.
        camera.lens_shift = {0, 0};
        const glm::vec3 plain = camera.world_to_screen_point(point, kScreen);
        camera.lens_shift = {-0.5f, 0.25f};
        const glm::vec3 shifted = camera.world_to_screen_point(point, kScreen);
        // Half a unit of device x is a quarter of the width.
        EXPECT_NEAR(shifted.x - plain.x, -0.25f * kScreen.x, 1e-2f) << ortho;
        // Device y also spans 2 units, so a shift of 0.25 is an eighth of the height: 0.125 * 960
        // = 120 pixels up.
        EXPECT_NEAR(shifted.y - plain.y, 0.125f * kScreen.y, 1e-2f) << ortho;
        // The ray through the shifted point passes through the world point.
        const Ray ray = camera.screen_point_to_ray(glm::vec2(shifted), kScreen);
        const glm::vec3 to = point - ray.origin;
        // The cross product vanishes when the two vectors are parallel. With a unit direction its
        // length is the distance from the point to the ray's line, so this holds in both modes,
        // whether the origin or the direction varies with the pixel.
        EXPECT_NEAR(glm::length(glm::cross(to, ray.direction)), 0.0f, 1e-3f) << ortho;
        // The projection moves device coordinates by the shift.
        SceneCamera moved;
        moved.orthographic = ortho;
        moved.lens_shift = {-0.5f, 0.25f};
        SceneCamera still;
        still.orthographic = ortho;
        const glm::vec4 eye(0.3f, -0.2f, -6, 1);
        const glm::vec4 a = still.projection(0.5625f) * eye, b = moved.projection(0.5625f) * eye;
        // Compared after the divide by w, since the shift is defined in device units. In
        // perspective a constant added to clip x alone would fade with depth.
        EXPECT_NEAR(b.x / b.w - a.x / a.w, -0.5f, 1e-4f) << ortho;
        EXPECT_NEAR(b.y / b.w - a.y / a.w, 0.25f, 1e-4f) << ortho;
    }
}

TEST(SceneCamera, ALensZoomEnlargesAboutTheShiftedCentreAndRaysFollowIt) {
    Scene scene;
    Node& cam = scene.root().create_child("Camera");
    cam.set_local_euler({10, 20, 0});
    auto& camera = cam.add_component<SceneCamera>();
    const glm::vec3 point = cam.world_position() + cam.world_rotation() * glm::vec3(0.3f, -0.2f, 6);
    for (bool ortho : {false, true}) {
        camera.orthographic = ortho;
        camera.lens_shift = {0, 0};
        // Zoom 1 and shift 0 give the unmodified picture to measure against. The second pass would
        // otherwise start with the 1.5 zoom of the first.
        camera.lens_zoom = 1;
        const glm::vec3 plain = camera.world_to_screen_point(point, kScreen);
        camera.lens_shift = {-0.4f, 0};
        camera.lens_zoom = 1.5f;
        const glm::vec3 zoomed = camera.world_to_screen_point(point, kScreen);
        // The offset from the screen's centre grows by the zoom, then the shift moves it.
        const glm::vec2 centre = glm::vec2(kScreen) * 0.5f;
        const glm::vec2 shift = glm::vec2(-0.4f * kScreen.x / 2, 0);
        // Zoom applies first and the shift is not scaled by it. The shift is -0.4 * 540 / 2 = -108
        // pixels, so a plain x of 300 would land at 270 - 108 + 1.5 * 30 = 207.
        EXPECT_NEAR(zoomed.x, centre.x + shift.x + 1.5f * (plain.x - centre.x), 1e-2f) << ortho;
        EXPECT_NEAR(zoomed.y, centre.y + 1.5f * (plain.y - centre.y), 1e-2f) << ortho;
        const Ray ray = camera.screen_point_to_ray(glm::vec2(zoomed), kScreen);
        EXPECT_NEAR(glm::length(glm::cross(point - ray.origin, ray.direction)), 0.0f, 1e-3f)
            << ortho;
        // The projection agrees with the screen point.
        const glm::vec4 eye(0.3f, -0.2f, -6, 1);
        SceneCamera still, lens;
        still.orthographic = lens.orthographic = ortho;
        lens.lens_shift = {-0.4f, 0};
        lens.lens_zoom = 1.5f;
        const glm::vec4 a = still.projection(0.5625f) * eye, b = lens.projection(0.5625f) * eye;
        // The same rule in device units, where the centre is 0: scale by 1.5, then add -0.4.
        // Scaling after the shift would give -0.6 instead.
        EXPECT_NEAR(b.x / b.w, 1.5f * a.x / a.w - 0.4f, 1e-4f) << ortho;
        EXPECT_NEAR(b.y / b.w, 1.5f * a.y / a.w, 1e-4f) << ortho;
    }
}

TEST(SceneCamera, RayThroughTheScreenHitsTheNearestNamedTarget) {
    Scene scene;
    Node& cam = scene.root().create_child("Main Camera");
    cam.set_local_position({0, 4.07f, -10});
    cam.set_local_euler({10, 0, 0});
    auto& camera = cam.add_component<SceneCamera>();
    camera.field_of_view = 65;

    Node& cube = scene.root().create_child("Cube");
    // The 70 degree turn lays the cube's z axis mostly across the view, so the three targets
    // strung along it at -1, 0 and 1 land on separate parts of the screen.
    cube.set_local_euler({0, -70, 90});
    for (int i = 0; i < 3; ++i) {
        Node& sticker = cube.create_child(std::to_string(i + 1));
        sticker.set_local_position({0, 0, -1.0f + i});  // along the cube's z
        sticker.add_component<TouchTarget>().size = {0.9f, 0.9f, 0.1f};
    }
    // Each target's own screen point gives a ray that hits it (none covers another here).
    for (int i = 0; i < 3; ++i) {
        Node& s = *cube.find(std::to_string(i + 1));
        const glm::vec3 sp = camera.world_to_screen_point(s.world_position(), kScreen);
        EXPECT_GT(sp.z, 0);
        auto hit = raycast(scene, camera.screen_point_to_ray(glm::vec2(sp), kScreen));
        ASSERT_TRUE(hit) << i;
        EXPECT_EQ(hit->node, &s);
        // Distance is counted from the camera's position itself, not from some plane in front of
        // it.
        EXPECT_NEAR(hit->distance, glm::length(hit->point - cam.world_position()), 1e-3);
        // The last argument caps the ray's length. The camera stands about 10 units from the
        // targets, so a cap of 1 ends the ray long before them.
        EXPECT_FALSE(raycast(scene, camera.screen_point_to_ray(glm::vec2(sp), kScreen), 1.0f));
    }
    // Hidden targets and empty screen corners are missed.
    cube.set_active(false);
    EXPECT_FALSE(raycast(scene, camera.screen_point_to_ray({270, 480}, kScreen)));
    cube.set_active(true);
    EXPECT_FALSE(raycast(scene, camera.screen_point_to_ray({0, 0}, kScreen)));
}

TEST(SceneCamera, OrthographicRaysAreParallel) {
    Scene scene;
    Node& cam = scene.root().create_child("Screen Camera");
    cam.set_local_position({0, 3.43f, -10});
    auto& camera = cam.add_component<SceneCamera>();
    camera.orthographic = true;
    camera.orthographic_size = 4.2f;
    const Ray a = camera.screen_point_to_ray({0, 0}, kScreen);
    const Ray b = camera.screen_point_to_ray({540, 960}, kScreen);
    EXPECT_EQ(a.direction, b.direction);
    // orthographic_size is half the view's height: 2 * 4.2 = 8.4 units from the bottom row to the
    // top. The width follows from the aspect, 8.4 * 540 / 960 = 4.725.
    EXPECT_NEAR(b.origin.y - a.origin.y, 8.4f, 1e-4);
    EXPECT_NEAR(b.origin.x - a.origin.x, 8.4f * 540 / 960, 1e-4);
    // This point lies straight ahead of the camera, at its own x and y, so it must fall on the
    // screen's centre.
    const glm::vec3 sp = camera.world_to_screen_point({0, 3.43f, 0}, kScreen);
    EXPECT_NEAR(sp.x, 270, 1e-3);
    EXPECT_NEAR(sp.y, 480, 1e-3);
}

}  // namespace
}  // namespace platform

#include "platform/mesh.h"

namespace platform {
namespace {

TEST(Mesh, PrimitivesStayInsideTheirSizeWithValidIndices) {
    const glm::vec3 size(1, 2, 3);
    const auto box = Mesh::box(size);
    // Corners are not shared between faces, because each face needs its own normal: 6 * 4 = 24
    // vertices, and 6 faces * 2 triangles * 3 = 36 indices.
    EXPECT_EQ(box->vertices.size(), 24u);
    EXPECT_EQ(box->indices.size(), 36u);
    for (const Vertex& v : box->vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-6);
        EXPECT_EQ(glm::abs(v.position), size * 0.5f);  // every corner of the box
        // The normal points out of the face the vertex lies on.
        EXPECT_NEAR(glm::dot(v.normal, v.position), glm::dot(glm::abs(v.normal), size * 0.5f),
                    1e-5);
    }
    // Covers a square corner, an ordinary radius, and one far beyond the half side of 0.45. The
    // bounds below hold for 5.0 only if the radius is limited to the tile.
    for (float radius : {0.0f, 0.1f, 5.0f}) {
        const auto tile = Mesh::rounded_tile({0.9f, 0.9f}, radius, 4);
        ASSERT_FALSE(tile->indices.empty());
        for (std::uint32_t i : tile->indices) EXPECT_LT(i, tile->vertices.size());
        for (const Vertex& v : tile->vertices) {
            EXPECT_LE(std::abs(v.position.x), 0.45f + 1e-6);
            EXPECT_LE(std::abs(v.position.y), 0.45f + 1e-6);
            EXPECT_EQ(v.position.z, 0);
            // The tile faces -z, towards a camera that stands at negative z and looks along +z.
            EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
        }
    }
}

}  // namespace
}  // namespace platform
