#pragma once
// The simple app states: Idle, Failed, Rotation and Solve.
#include "app/core/fsm.h"
#include "app/launcher/app_types.h"

namespace app {

class GameLauncher;
using AppFSM = app::FSM<GameLauncher>;
using AppState = app::FSMState<GameLauncher>;

class StateIdle : public AppState {
  public:
    int StateType() const override { return static_cast<int>(EState::Idle); }
};

// First parameter: an EErrorCode.
class StateFailed : public AppState {
  public:
    int StateType() const override { return static_cast<int>(EState::Failed); }
    void Enter(AppFSM& fsm, const app::StateParams& paramList) override;
};

// Turns the cube view to the launcher's recognitionFace. First parameter: bool ismain (scan
// road true, manual road false), which picks the end callback.
class StateRotation : public AppState {
  public:
    int StateType() const override { return static_cast<int>(EState::Rotation); }
    void Enter(AppFSM& fsm, const app::StateParams& paramList) override;
};

class StateSolve : public AppState {
  public:
    int StateType() const override { return static_cast<int>(EState::Solve); }
    void Enter(AppFSM& fsm, const app::StateParams& paramList) override;
};

}  // namespace app
