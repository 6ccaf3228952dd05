#pragma once
// The share of the screen the on-screen controls cover at its edges (0 to 1 of the width or height),
// written by the touch controls while they are shown. The level camera keeps the fight out of them.
#include "engine/base/RunState.h"

namespace Brawlvane {

struct ScreenMargins {
    static inline float left = 0.0f;
    static inline float right = 0.0f;
    static inline float bottom = 0.0f;
    static void Reset() { left = right = bottom = 0.0f; }
};

inline const bv::RunStateReset kScreenMarginsRun{"ScreenMargins", &ScreenMargins::Reset};

}  // namespace Brawlvane
