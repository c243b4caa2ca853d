#pragma once
// Runs the app's frame loop with no window: the scene of BuildAppScene on a null backend and a
// fixed clock that advances one frame interval per frame (no real waiting).
#include <filesystem>
#include <string>

namespace app {

struct HeadlessOptions {
    int frames = 0;
    std::filesystem::path settingsFile;  // empty: <data folder>/settings.json
    std::string cameraPath;              // a picture, folder, video or /dev/video*; empty: none
};

struct HeadlessResult {
    int framesRun = 0;
    double seconds = 0;  // frame time that passed
};

// Throws what start-up throws (a damaged localisation table, a camera path that does not
// exist, ...).
HeadlessResult RunHeadless(const HeadlessOptions& options);

}  // namespace app
