#include "app/launcher/view_placement.h"

#include <cmath>
#include <utility>

#include "platform/scene_camera.h"

namespace app {

platform::Node* ViewPlacement::Anchor(int order) const {
    return order == 2   ? dummy2x2x2.get()
           : order == 3 ? dummy3x3x3.get()
           : order == 4 ? dummy4x4x4.get()
                        : nullptr;
}

void ViewPlacement::PlaceMainCamera(const glm::vec3& euler, const glm::vec3& position, float fov) {
    platform::Node* camera = mainCamera.get();
    if (!camera) return;
    camera->set_local_euler(euler);
    camera->set_local_position(position);
    if (auto* view = camera->get_component<platform::SceneCamera>()) view->field_of_view = fov;
}

void ViewPlacement::ScanCamera() {
    PlaceMainCamera({10, 0, 0}, {0, 4.07f, -10}, 65);
}

void ViewPlacement::SolutionCamera() {
    ManualCamera(false, 2);
    platform::Node* camera = mainCamera.get();
    PlaceMainCamera({21, 0, 0}, camera ? camera->local_position() : glm::vec3(0), 50);
}

void ViewPlacement::ManualCamera(bool manual, int order) {
    platform::Node* screen = uiCamera.get();
    platform::SceneCamera* screenView =
        screen ? screen->get_component<platform::SceneCamera>() : nullptr;
    // The cube anchors: in the manual view each cube sits where the tilted camera looks, in
    // the middle of the screen between the bars; the other views show it at the origin.
    for (int size : {2, 3, 4})
        if (platform::Node* node = Anchor(size)) {
            const float height = size == 3 ? 1.7f : 2.3f;
            node->set_local_position(
                {0, manual ? height - 10.0f * std::tan(glm::radians(25.0f)) : 0.0f, 0});
        }
    if (manual) {
        const float h = (order == 4 || order == 2) ? 2.3f : order == 3 ? 1.7f : 0.0f;
        PlaceMainCamera({25, 0, 0}, {0, h, -10}, 45);
        if (screen) {
            if (platform::Node* camera = mainCamera.get()) {
                screen->set_local_position(camera->local_position());
                screen->set_local_rotation(camera->local_rotation());
            }
        }
        if (screenView) {
            screenView->field_of_view = 45;
            screenView->orthographic = false;
            screenView->background = {0.43137255f, 0.44705883f, 0.46666667f, 1};
            // Its grey covers the main camera's picture, so it draws the cube the taps aim at.
            screenView->draws_meshes = true;
        }
        return;
    }
    ScanCamera();
    if (screen) {
        screen->set_local_position({0, 3.43f, -10});
        screen->set_local_rotation(glm::quat(1, 0, 0, 0));
    }
    if (screenView) {
        screenView->field_of_view = 60;
        screenView->orthographic = true;
        screenView->orthographic_size = 4.2f;
        screenView->background = {0, 0, 0, 0};
        screenView->draws_meshes = false;  // over the main camera's cube: widgets only
    }
}

}  // namespace app
