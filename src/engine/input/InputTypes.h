#pragma once
/// Plain input records: touches, gamepad buttons and axes, and the sources a key can be held by.
#include "engine/math/Vector2.h"

namespace bv {

/// Where a touch is in its life; Ended and Canceled touches are reported for one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are in pixels, origin at the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// Gamepad buttons in the face layout: south is the bottom face button (A on most pads).
enum class PadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count_
};

/// Gamepad axes, -1..1 (triggers 0..1). Stick Y is positive when pushed up.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count_ };

/// What holds a key: several sources may hold one key at once; it is held while any of them does.
enum class InputSource { Keyboard, Mouse, Virtual, Injected };

}  // namespace bv
