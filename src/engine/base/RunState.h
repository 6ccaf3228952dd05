#pragma once
/// Program-wide state that belongs to one run: each owner registers how its state starts a run, and
/// every new engine brings all of it back, so no test resets by hand and no run sees the last one's.
#include <string_view>

namespace bv {

class RunState {
public:
    using ResetFn = void (*)();
    RunState() = delete;
    /// Adds the way one owner's state starts a run; `owner` names it in the list.
    static void Register(std::string_view owner, ResetFn reset);
    /// Puts every registered state back to how a run starts (the engine calls this when it is made).
    static void StartRun();
};

/// Registers at program start: `inline const bv::RunStateReset kFooRun{"Foo", &Foo::Reset};` beside
/// the state, in the header that declares it, so every program that can touch the state resets it.
struct RunStateReset {
    RunStateReset(std::string_view owner, RunState::ResetFn reset) { RunState::Register(owner, reset); }
};

}  // namespace bv
