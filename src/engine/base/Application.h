#pragma once
/// Application: requests the running program makes of its own loop. The app's frame loop asks after
/// every frame and ends the run when a quit was requested.
#include "engine/base/RunState.h"
namespace bv {

class Application {
public:
    /// Ends the run after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    /// A new run (or test) starts without a pending quit.
    static void ResetQuit() { quitRequested_ = false; }

private:
    static inline bool quitRequested_ = false;
};

inline const RunStateReset kApplicationRun{"Application", &Application::ResetQuit};

}  // namespace bv
