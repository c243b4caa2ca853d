#pragma once
// The two scanning states of the app's state machine, BuildCube and Recognition: thin
// adapters that hand each camera frame to the vision side's scanning steps, with the
// launcher as their host.
#include <memory>

#include "app/states/simple_states.h"
#include "vision/scan_states.h"

namespace app {

// The scanning steps' view of the launcher: the learned threshold, the cube view's order,
// the current face and the flow operations of face entry.
class LauncherScanHost : public vision::ScanHost {
  public:
    explicit LauncherScanHost(GameLauncher& launcher) : launcher_(launcher) {}

    float learned_canny() const override;
    void set_learned_canny(float canny) override;
    int view_mode() const override;
    bool current_face_accepted() const override;
    void BuildCubeSucceed(int order) override;
    void RecogPreview(const cube::Cubface& face) override;
    void ClearCurrentFace(const cube::Cubface& face) override;
    void RecogSucceed() override;
    std::string current_face_string() const override;
    void usage_event(const std::string& name) override;
    char asked_centre() const override;
    int face_number() const override;
    std::vector<cube::Cubface> other_faces() const override;

  private:
    const cube::Cubface* current_face() const;
    GameLauncher& launcher_;
};

class StateBuildCube : public AppState {
  public:
    int StateType() const override { return static_cast<int>(EState::BuildCube); }
    void Enter(AppFSM& fsm, const app::StateParams& params) override;
    void Update(AppFSM& fsm, float fTick) override;
    const vision::BuildCubeScan& scan() const { return scan_; }

  private:
    vision::BuildCubeScan scan_;
};

class StateRecognition : public AppState {
  public:
    int StateType() const override { return static_cast<int>(EState::Recognition); }
    void Enter(AppFSM& fsm, const app::StateParams& params) override;
    void Update(AppFSM& fsm, float fTick) override;
    const vision::RecognitionScan& scan() const { return scan_; }

  private:
    vision::RecognitionScan scan_;
};

// Gives StateBuilder the factories of the two scanning states unless a caller (a test) has
// set its own.
void RegisterScanStates();

}  // namespace app
