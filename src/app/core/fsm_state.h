#pragma once
// Base of every state of an FSM: the state number and the hooks the machine calls.
#include <any>
#include <vector>

namespace app {

template <class T>
class FSM;

// Parameters of a change request: any values, read by the state being entered.
using StateParams = std::vector<std::any>;

template <class T>
class FSMState {
  public:
    virtual ~FSMState() = default;

    virtual int StateType() const = 0;
    virtual void Enter(FSM<T>& /*fsm*/, const StateParams& /*paramList*/) {}
    virtual void Exit(FSM<T>& /*fsm*/) {}
    virtual void FixedUpdate(FSM<T>& /*fsm*/, float /*fTick*/) {}
    virtual void Update(FSM<T>& /*fsm*/, float /*fTick*/) {}
    virtual void LateUpdate(FSM<T>& /*fsm*/, float /*fTick*/) {}
};

}  // namespace app
