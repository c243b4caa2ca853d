#pragma once
// A finite-state machine generic over its owner and the parameters a change hands the state it
// enters. Change requests are queued and take effect at the start of the next Update; several
// requests before that: the last one picks the state and its parameters.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/core/fsm_state.h"

namespace app {

template <class T, class Params>
class FSM {
  public:
    using State = FSMState<T, Params>;

    explicit FSM(T* owner) : owner_(owner) {}

    T* owner() const { return owner_; }
    State* curState() const { return curState_; }
    State* toState() const { return toState_; }
    const std::map<int, std::shared_ptr<State>>& stateHash() const { return stateHash_; }

    // Registers `state` under its StateType(). Null or an already registered object is ignored;
    // a second, different state with a number already taken is a programming error.
    void AddState(std::shared_ptr<State> state) {
        if (!state) return;
        const int type = state->StateType();
        auto it = stateHash_.find(type);
        if (it != stateHash_.end()) {
            if (it->second == state) return;
            throw std::invalid_argument("FSM: state " + std::to_string(type) +
                                        " is already registered");
        }
        stateHash_.emplace(type, std::move(state));
    }

    // Queues a change to the state registered as `stateType`; throws std::out_of_range for a
    // number that was never registered.
    void ChangeState(int stateType, const Params& params = {}) {
        auto it = stateHash_.find(stateType);
        if (it == stateHash_.end())
            throw std::out_of_range("FSM: state " + std::to_string(stateType) +
                                    " is not registered");
        toState_ = it->second.get();
        params_ = params;
    }

    // Performs a pending change (Exit of the old state, Enter of the new one, even when both are
    // the same), then updates the current state.
    void Update(float fTick) {
        if (toState_) {
            State* tempState = toState_;
            toState_ = nullptr;
            const Params params = std::exchange(params_, Params{});
            if (curState_) curState_->Exit(*this);
            tempState->Enter(*this, params);
            curState_ = tempState;
        }
        if (curState_) curState_->Update(*this, fTick);
    }

    void FixedUpdate(float fTick) {
        if (curState_) curState_->FixedUpdate(*this, fTick);
    }

    void LateUpdate(float fTick) {
        if (curState_) curState_->LateUpdate(*this, fTick);
    }

    // Forgets the owner and the current and requested states, exits every registered state and
    // drops them all.
    void Destroy() {
        owner_ = nullptr;
        curState_ = nullptr;
        toState_ = nullptr;
        params_ = {};
        for (auto& [type, state] : stateHash_) state->Exit(*this);
        stateHash_.clear();
    }

  private:
    T* owner_;
    State* curState_ = nullptr;
    State* toState_ = nullptr;
    std::map<int, std::shared_ptr<State>> stateHash_;
    Params params_{};
};

}  // namespace app
