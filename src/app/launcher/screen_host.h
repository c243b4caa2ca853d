#pragma once
// What the screens may ask of the app, in narrow parts. A screen's builder is handed a
// ScreenHost and gives the screen the parts it takes.
#include "app/launcher/face_entry.h"
#include "app/launcher/manual_entry.h"
#include "app/launcher/scan_flow.h"
#include "app/launcher/screen_switch.h"

namespace platform {
class Runtime;
}

namespace app {

class CameraChoice;
class Preferences;
class SolveSession;
class SystemSettingsPage;

// The arrow picture of a step button: "Atlas/All/img_nexton" when active, else "img_nextoff".
constexpr const char* StepArrowSprite(bool active) {
    return active ? "Atlas/All/img_nexton" : "Atlas/All/img_nextoff";
}

// Every part of the app, as the launcher hands it to the screens' builders; each builder
// passes its screen only the parts that screen takes.
struct ScreenHost {
    ScreenSwitch& screens;
    FaceEntry& faces;
    ScanFlow& scan;
    ManualEntry& manual;
    SolveSession& session;
    Preferences& preferences;
    SystemSettingsPage& settingsPage;
    const TextSource& texts;
    platform::Runtime& runtime;
    CameraChoice* cameras = nullptr;  // null where the camera cannot be changed
};

}  // namespace app
