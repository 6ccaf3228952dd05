#pragma once
/// InputSystem: the per-engine input state. Polls SDL (when a window exists) in the Input stage, applies
/// queued injected and on-screen changes, and computes this frame's pressed and released edges once.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputTypes.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace bv {

/// A connected gamepad as the game sees it.
struct PadInfo {
    int id = 0;    ///< device id (SDL's instance id for real pads; any unique number for simulated ones)
    int slot = 0;  ///< 0-based, lowest free at connection
    std::string name;
};

class InputSystem : public EngineSystem {
public:
    static constexpr int kMaxPads = 28;
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kAxisSensitivity = 3.0f;  ///< units per second a key-driven axis ramps up and back

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The running engine's input system, or null (queries then read as nothing pressed).
    static InputSystem* Current();
    /// The running engine's input system, added when missing. Call it between frames or from behaviours,
    /// never from inside another system's hook (the engine's system list must not grow while it is walked).
    static InputSystem& Ensure();

    void OnFrameBegin() override;

    // ---- queries: the state as of this frame's Input stage
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    /// Whether one source holds the key (the others ignored).
    bool HeldBy(KeyCode key, InputSource source) const;
    /// Smoothed for keys (ramps at kAxisSensitivity), direct for sticks and set values. Unknown names read 0.
    float GetAxis(std::string_view name) const;
    /// -1, 0 or 1 from keys; sticks and set values as they are.
    float GetAxisRaw(std::string_view name) const;
    Vector2 mousePosition() const { return mouse_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    const std::vector<Touch>& touches() const { return touches_; }
    std::vector<PadInfo> pads() const;
    /// Connected pads, without building the list.
    std::size_t padCount() const { return pads_.size(); }
    bool quitRequested() const { return quitRequested_; }

    // ---- changes: queued, applied in order at the next Input stage
    void QueueKey(KeyCode key, InputSource source, bool down);
    /// Sets an axis value from a source; 0 gives the axis back to keys and sticks.
    void QueueAxis(std::string name, InputSource source, float value);
    void QueueMousePosition(Vector2 position);
    void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    /// Virtual keys count presses, so two on-screen controls can hold one key.
    void QueueVirtualKey(KeyCode key, bool down) { QueueKey(key, InputSource::Virtual, down); }
    /// Releases every key and axis held by that source (a lost window focus, a bot that stops).
    void QueueReleaseAll(InputSource source);
    /// Ends every touch as cancelled and lets go of keys, mouse buttons and on-screen controls: the app
    /// went to the background, where the lifts of fingers and keys are never reported.
    void QueueReleaseEverything();

    // ---- gamepads: SDL hot-plug events go through these; tests and tools call them directly
    void ConnectPad(int id, std::string name);
    /// Releases everything the pad held; keys held by other devices stay held.
    void DisconnectPad(int id);
    void SetPadButton(int id, PadButton button, bool down);
    void SetPadAxis(int id, PadAxis axis, float value);

    // ---- key aliases: while `from` is held, `to` reads as held too (pad buttons driving game keys)
    void AddKeyAlias(const void* owner, KeyCode from, KeyCode to);
    void RemoveKeyAliases(const void* owner);

    // ---- scripts and recording
    /// Plays the script from the next frame on (its frame 0) as injected input; replaces a playing one.
    void PlayScript(const InputScript& script);
    bool scriptPlaying() const { return scriptNext_ < script_.size(); }
    /// Records every key change and set axis value from the next frame on.
    void StartRecording();
    InputScript StopRecording();
    bool recording() const { return recording_; }
    /// What has been recorded so far (a writer streams it to its file as it grows).
    const InputScript& recorded() const { return record_; }
    /// Records a click on a UI object by name (the UI's event system reports pointer clicks).
    void RecordClick(const std::string& objectName);
    /// The script's click steps due this frame, handed over once to the UI's event system.
    std::vector<std::string> TakeScriptClicks() { return std::exchange(scriptClicks_, {}); }

    // ---- window hooks
    /// Receives SDL events the input system does not consume (window, quit); set by the window code.
    void SetEventHook(std::function<void(const SDL_Event&)> hook) { eventHook_ = std::move(hook); }
    /// Screen size in pixels for touch coordinates when the event names no window.
    void SetScreenSize(int width, int height) { screenW_ = width, screenH_ = height; }

private:
    struct KeyState {
        std::uint32_t sources = 0;  // bit per InputSource, then one per pad slot
        std::uint16_t virtualCount = 0;
        std::uint16_t aliasHolds = 0;
        bool down = false;
        bool up = false;
        bool held() const { return sources != 0 || aliasHolds != 0; }
    };
    struct Pad;
    struct Change;
    struct Alias {
        const void* owner;
        KeyCode from;
        KeyCode to;
    };
    struct AxisValue {
        float value = 0.0f;
        InputSource source;
    };

    void Queue(Change c);
    void Apply(const Change& c);
    // One per kind of queued change; a Change names the one that applies it.
    void ApplyKey(const Change& c);
    void ApplyAxis(const Change& c);
    void ApplyMouse(const Change& c);
    void ApplyTouch(const Change& c);
    void ApplyReleaseAll(const Change& c);
    void ApplyCancelTouches(const Change& c);
    void ApplyPadAdd(const Change& c);
    void ApplyPadRemove(const Change& c);
    void ApplyPadButton(const Change& c);
    void ApplyPadAxis(const Change& c);
    void ApplyAliasAdd(const Change& c);
    void ApplyAliasRemove(const Change& c);
    void SetSource(KeyCode key, std::uint32_t bit, bool on);
    void Transition(KeyCode key, bool before, int depth);
    void AliasHold(KeyCode key, int delta, int depth);
    void RefreshPadKeys(Pad& pad);
    Pad* FindPad(int id);
    void PollSdl();
    /// An SDL event as the input it is, through the table of TranslatedEvents (InputSystem.cpp).
    void Translate(const SDL_Event& e);
    void TranslateKey(const SDL_Event& e);
    void TranslateMouseMotion(const SDL_Event& e);
    void TranslateMouseButton(const SDL_Event& e);
    void TranslateFinger(const SDL_Event& e);
    void TranslatePadAdded(const SDL_Event& e);
    void TranslatePadRemoved(const SDL_Event& e);
    void TranslatePadButton(const SDL_Event& e);
    void TranslatePadAxis(const SDL_Event& e);
    void TranslateWindow(const SDL_Event& e);
    void TranslateQuit(const SDL_Event& e);
    /// The window's size in pixels (SDL's y runs down, the game's up); the screen's when it has none.
    void WindowSize(std::uint32_t windowId, int& width, int& height) const;
    void UpdateAxes(float dt);
    float DigitalAxis(std::string_view name, bool& known) const;
    float AnalogAxis(std::string_view name, bool& known) const;
    void Record(InputScriptEvent e);

    std::array<KeyState, kKeyCodeCount> keys_{};
    std::vector<Change> queue_;
    std::vector<std::unique_ptr<Pad>> pads_;
    std::vector<Alias> aliases_;
    std::map<std::string, std::vector<AxisValue>, std::less<>> setAxes_;
    std::map<std::string, float, std::less<>> smoothed_;
    Vector2 mouse_;
    Vector2 mouseDelta_;
    std::vector<Touch> touches_;
    std::vector<InputScriptEvent> script_;
    std::size_t scriptNext_ = 0;
    std::vector<std::string> scriptClicks_;
    int scriptFrame_ = 0;
    bool recording_ = false;
    int recordFrame_ = 0;
    InputScript record_;
    std::map<std::string, float, std::less<>> recordedAxes_;
    bool quitRequested_ = false;
    std::function<void(const SDL_Event&)> eventHook_;
    int screenW_ = 0;
    int screenH_ = 0;
    bool sdlPadsStarted_ = false;
    mutable std::vector<std::string> warnedAxes_;
};

}  // namespace bv
