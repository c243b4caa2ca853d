/*
 * Keeps one shared table of state factories and fills the state machine from it. SetScanStates has
 * to run before Initialize, which skips empty slots and does not look at the table again later.
 */
#include "app/states/state_builder.h"

namespace app {

std::array<StateBuilder::Factory, 6>& StateBuilder::states() {
    static std::array<Factory, 6> table = {
        [] { return std::make_shared<StateIdle>(); },
        [] { return std::make_shared<StateFailed>(); },
        nullptr,
        nullptr,
        [] { return std::make_shared<StateRotation>(); },
        [] { return std::make_shared<StateSolve>(); },
    };
    return table;
}

void StateBuilder::SetScanStates(Factory buildCube, Factory recognition) {
    states()[2] = std::move(buildCube);
    states()[3] = std::move(recognition);
}

void StateBuilder::Initialize(AppFSM& fsm) {
    for (const Factory& make : states())
        if (make) fsm.AddState(make());
}

}  // namespace app
