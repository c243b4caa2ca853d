/*
 * Builds a runtime on a fixed clock, attaches the optional camera, builds the scene and runs the
 * requested number of frames, then reports the frames run and the runtime's time.
 */
#include "app/launcher/headless_run.h"

#include <stdexcept>

#include "app/launcher/app_scene.h"
#include "app/launcher/game_launcher.h"
#include "platform/reader_camera.h"
#include "platform/runtime.h"

namespace app {

HeadlessResult RunHeadless(const HeadlessOptions& options) {
    if (options.frames < 0) throw std::invalid_argument("frames must not be negative");
    platform::RuntimeOptions runtimeOptions;
    runtimeOptions.clock = std::make_unique<platform::FixedClock>();
    runtimeOptions.settings_file = options.settingsFile;
    platform::Runtime runtime(std::move(runtimeOptions));
    // The camera is attached before the scene is built, so it is in place when scene code first
    // runs. A path that yields no reader throws here, before any frame, with the reason in the
    // message.
    if (!options.cameraPath.empty()) {
        std::string why;
        auto reader = platform::reader_for_path(options.cameraPath, &why);
        if (!reader) throw std::invalid_argument("camera " + options.cameraPath + ": " + why);
        runtime.set_camera(std::make_unique<platform::ReaderCamera>(
            std::move(reader), platform::ReaderCamera::Mode::Synchronous));
    }
    BuildAppScene(runtime);
    HeadlessResult result;
    result.framesRun = runtime.run(options.frames);
    result.seconds = runtime.time().time;
    return result;
}

}  // namespace app
