#pragma once
// Base of every state of an FSM: the state number and the hooks the machine calls. `Params`
// is the one typed value a change request hands the state it enters.

namespace app {

template <class T, class Params>
class FSM;

template <class T, class Params>
class FSMState {
  public:
    virtual ~FSMState() = default;

    virtual int StateType() const = 0;
    virtual void Enter(FSM<T, Params>& /*fsm*/, const Params& /*params*/) {}
    virtual void Exit(FSM<T, Params>& /*fsm*/) {}
    virtual void FixedUpdate(FSM<T, Params>& /*fsm*/, float /*fTick*/) {}
    virtual void Update(FSM<T, Params>& /*fsm*/, float /*fTick*/) {}
    virtual void LateUpdate(FSM<T, Params>& /*fsm*/, float /*fTick*/) {}
};

}  // namespace app
