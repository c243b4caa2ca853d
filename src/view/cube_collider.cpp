/*
 * Turns a released tap into a marker position. Each frame `update` checks for a release, casts a
 * ray through the main camera and accepts a hit on this object or its descendants. PlaceMarker
 * then projects the touched node to the screen and converts that point to the canvas rectangle's
 * own coordinates.
 */
#include "view/cube_collider.h"

#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/scene_camera.h"

namespace view {

platform::Node* UCubeCollider::MainCamera() {
    // The camera is looked up by name only while the reference is empty, then kept. A camera set
    // from outside is returned without a component check, so the callers check for SceneCamera
    // themselves.
    if (mainCamera) return mainCamera.get();
    platform::Node* found = scene ? scene->find("Main Camera") : nullptr;
    if (found && found->get_component<platform::SceneCamera>()) mainCamera = found->ref();
    return mainCamera.get();
}

void UCubeCollider::update(const platform::FrameTime&) {
    if (!scene || !input || !tr) return;
    if (!input->pointer_released_this_frame()) return;
    platform::Node* cam = MainCamera();
    if (!cam) return;
    const auto* projection = cam->get_component<platform::SceneCamera>();
    if (!projection) return;
    const auto hit = platform::raycast(
        *scene, projection->screen_point_to_ray(input->pointer_position(), input->screen_size()));
    // The ray is cast into the whole scene, so a hit on some other object ends here and leaves the
    // marker alone.
    if (!hit || !(hit->node == &node() || node().is_ancestor_of(*hit->node))) return;
    PlaceMarker(*hit->node, input->screen_size());
}

// On each false return the marker keeps its previous position and visibility.
bool UCubeCollider::PlaceMarker(const platform::Node& touched, glm::ivec2 screen) {
    platform::Node* marker = tr.get();
    platform::Node* area = canvas.get();
    platform::Node* cam = MainCamera();
    if (!marker || !area || !cam || screen.x <= 0 || screen.y <= 0) return false;
    const auto* projection = cam->get_component<platform::SceneCamera>();
    if (!projection) return false;
    // Projects the node's own position, not the point hit, so a tap near a sticker's edge still
    // centres the marker on it.
    const glm::vec3 p = projection->world_to_screen_point(touched.world_position(), screen);
    if (p.z <= 0) return false;  // behind the camera
    const auto local = platform::screen_to_rect_local(*area, glm::vec2(p), screen);
    if (!local) return false;
    if (auto* rect = marker->get_component<platform::RectTransform>())
        rect->anchored_position = *local;
    marker->set_active(true);
    return true;
}

}  // namespace view
