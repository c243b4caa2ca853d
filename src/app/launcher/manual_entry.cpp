/*
 * Connects the manual colouring screen to face entry and the camera placement, passing on each
 * request and holding no state of its own.
 */
#include "app/launcher/manual_entry.h"

#include "app/launcher/face_entry.h"
#include "app/launcher/panels.h"
#include "app/launcher/screen_switch.h"
#include "app/launcher/view_placement.h"

namespace app {

void ManualEntry::ManualCamera(bool manual, int order) {
    views_.ManualCamera(manual, order);
}

void ManualEntry::BuildCubeManual(int order) {
    faces_.BuildCubeView(order);
    faces_.StartEntry(false);
}

platform::Node* ManualEntry::ScreenCamera() const {
    return views_.uiCamera.get();
}

void ManualEntry::RotateSucceedManual() {
    if (auto* manual = screens_.FindScreen<IPanelManual>(ScreenId::Manual))
        manual->OnRotateSucceed();
    // Idle is requested while a face up to index 5 remains; at 6 no state is requested.
    if (faces_.Road().recognitionFace <= 5) faces_.ChangeState(EState::Idle);
}

}  // namespace app
