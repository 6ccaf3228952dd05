#pragma once
/// Game clock: scaled and unscaled time, frame delta, fixed step, time scale and frame count.
#include "engine/base/RunState.h"

namespace bv {

/// Read by game code as `Time::deltaTime`; written only by the engine's frame, except timeScale.
struct Time {
    static inline float time = 0.0f;       ///< scaled seconds since start
    static inline float deltaTime = 0.0f;  ///< scaled seconds of this frame (fixed step inside FixedUpdate)
    static inline float unscaledTime = 0.0f;       ///< unscaled game seconds since start
    static inline float unscaledDeltaTime = 0.0f;  ///< unscaled seconds of this frame
    static inline float realtimeSinceStartup = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0.0f;
    static inline float timeScale = 1.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    /// Back to start-of-run values (a new engine instance calls this).
    static void Reset() {
        time = deltaTime = unscaledTime = unscaledDeltaTime = realtimeSinceStartup = fixedTime = 0.0f;
        fixedDeltaTime = 0.02f;
        timeScale = 1.0f;
        maximumDeltaTime = 1.0f / 3.0f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

inline const RunStateReset kTimeRun{"Time", &Time::Reset};

}  // namespace bv
