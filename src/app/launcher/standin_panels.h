#pragma once
// Stand-in screens for a scene built without the ui layer (the app's own tests and tools):
// named nodes that take the calls the launcher makes. Each call is written to the log as
// "[Panel] <screen>.<call>" and counted.
#include <map>
#include <string>

#include "app/launcher/panels.h"

namespace app {

class StandInPanelMain : public IPanelMain {
  public:
    void InitCamera() override { Note("InitCamera"); }
    void OnInitCamera(bool ok, platform::CameraError = platform::CameraError::None) override {
        Note(ok ? "OnInitCamera(true)" : "OnInitCamera(false)");
    }
    void OnScanSucceed() override { Note("OnScanSucceed"); }
    void OnBuildCubeSucceed(int order) override {
        Note("OnBuildCubeSucceed(" + std::to_string(order) + ")");
    }
    void OnBuildCubeReset(int order) override {
        Note("OnBuildCubeReset(" + std::to_string(order) + ")");
    }
    void OnRecogSucceed() override { Note("OnRecogSucceed"); }
    void OnRotateSucceed() override { Note("OnRotateSucceed"); }

    std::map<std::string, int> calls;

  private:
    void Note(const std::string& call);
};

class StandInPanelManual : public IPanelManual {
  public:
    void OnRotateSucceed() override;
    int rotateSucceeded = 0;
};

// Runs `onLoaded` one frame after Load, where the real transition reaches its cue.
class StandInPanelLoading : public IPanelLoading {
  public:
    void Load(std::function<void()> onLoaded) override;
    void update(const platform::FrameTime& time) override;

  private:
    std::function<void()> onLoaded_;
};

}  // namespace app
