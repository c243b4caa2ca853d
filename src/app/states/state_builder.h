#pragma once
// Registers the app states on the state machine. The two scanning states come from the
// vision side: until their factories are set, those slots are empty and skipped.
#include <array>
#include <functional>
#include <memory>

#include "app/states/simple_states.h"

namespace app {

struct StateBuilder {
    using Factory = std::function<std::shared_ptr<AppState>()>;

    // In order: Idle, Failed, BuildCube, Recognition, Rotation, Solve.
    static std::array<Factory, 6>& states();

    // Sets the factories of BuildCube and Recognition.
    static void SetScanStates(Factory buildCube, Factory recognition);

    // Creates one state from each factory, in table order, and adds it to `fsm`.
    static void Initialize(AppFSM& fsm);
};

}  // namespace app
