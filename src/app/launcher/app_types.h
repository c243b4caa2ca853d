#pragma once
// App-wide enums of the flow.

namespace app {

// States of the app's state machine.
enum class EState {
    None = 0,
    Idle = 1,
    Failed = 2,
    BuildCube = 3,
    Recognition = 4,
    Rotation = 5,
    Solve = 6
};

// The parameter of state Failed.
enum class EErrorCode { None = 0, Camera = 1 };

// The road a turn of the cube view (state Rotation) hands back to when it ends.
enum class TurnFor { Scan, Manual };

// What a change of state hands the state it enters: `{.turnFor = TurnFor::Manual}`.
struct StateParams {
    TurnFor turnFor = TurnFor::Scan;      // state Rotation
    EErrorCode error = EErrorCode::None;  // state Failed
};

}  // namespace app
