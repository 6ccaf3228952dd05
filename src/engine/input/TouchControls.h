#pragma once
/// TouchControls: the three queries game input reads (key held, pressed this frame, axis value), answering
/// for physical keys and on-screen controls alike. On-screen controls press virtual keys and set virtual
/// axes here, so touch play and keyboard play run through one code path.
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace bv {

class TouchControls {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float GetAxis(std::string_view name);

    /// Holds the key from the next frame on; presses are counted, so each needs its own release.
    static void PressVirtualKey(KeyCode key);
    static void ReleaseVirtualKey(KeyCode key);
    /// Sets a virtual axis (-1..1) until set again; 0 gives the axis back to keys and sticks.
    static void SetVirtualAxis(std::string name, float value);
    /// Lets go of every virtual key and axis (the controls screen was closed).
    static void ReleaseAllVirtual();
};

}  // namespace bv
