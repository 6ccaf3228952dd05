#pragma once
/// Input: the static device queries game code reads (keys, axes, mouse, touches), and injection for
/// headless runs, the bot and tests. Everything reads the state of this frame's Input stage.
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"
#include "engine/input/InputTypes.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace bv {

class Input {
public:
    /// Held now, by any device, on-screen control or injection.
    static bool GetKey(KeyCode key);
    /// Became held this frame (also when released again within the frame).
    static bool GetKeyDown(KeyCode key);
    /// Stopped being held this frame.
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    /// "Horizontal", "Vertical" (arrows, WASD, left stick), "Joypad Left-Right", "Joypad Up-Down" (left
    /// stick), or any name an on-screen control or injection has set. Key-driven values ramp.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    /// 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pixels, origin at the bottom-left corner of the window.
    static Vector2 mousePosition();
    static int touchCount();
    /// The i-th touch of this frame; a default touch when i is out of range.
    static Touch GetTouch(int index);
    static int padCount();

    // Injection: applied at the next frame's Input stage, as if a device had done it.
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    /// Sets an axis value until set again; 0 hands the axis back to the devices.
    static void InjectAxis(std::string name, float value);
    static void InjectMousePosition(Vector2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    /// Releases every injected key and axis.
    static void ReleaseInjected();
    /// Plays timed changes from the next frame on (see InputScript for the text form).
    static void PlayScript(const InputScript& script);
};

}  // namespace bv
