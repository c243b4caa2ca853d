#pragma once
// The simple app states: Idle, Failed, Rotation and Solve.
#include "app/core/fsm.h"
#include "app/launcher/app_types.h"

namespace app {

class GameLauncher;
using AppFSM = app::FSM<GameLauncher, StateParams>;
using AppState = app::FSMState<GameLauncher, StateParams>;

class StateIdle : public AppState {
  public:
    int StateType() const override { return static_cast<int>(EState::Idle); }
};

// Its parameter: the error code.
class StateFailed : public AppState {
  public:
    int StateType() const override { return static_cast<int>(EState::Failed); }
    void Enter(AppFSM& fsm, const app::StateParams& params) override;
};

// Turns the cube view to the launcher's recognitionFace; its parameter `turnFor` picks the
// road whose end callback runs.
class StateRotation : public AppState {
  public:
    int StateType() const override { return static_cast<int>(EState::Rotation); }
    void Enter(AppFSM& fsm, const app::StateParams& params) override;
};

class StateSolve : public AppState {
  public:
    int StateType() const override { return static_cast<int>(EState::Solve); }
    void Enter(AppFSM& fsm, const app::StateParams& params) override;
};

}  // namespace app
