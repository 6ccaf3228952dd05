#pragma once
// Turns the keys into the movement vector and combat actions the hero and the menu subscribe to.
#include "engine/base/RunState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "game/UnitModel.h"

namespace Brawlvane {

/// One per level scene. Reads keys only through the touch-controls queries, so on-screen controls (which
/// press the same keys) and the keyboard run through one poll; with UseJoypadInput a pad drives the same
/// keys.
class InputManager : public bv::Behaviour {
public:
    bool UseKeyboardInput = false;
    /// Lets a gamepad press the game's keys (see BindPad); the poll stays the keyboard one.
    bool UseJoypadInput = false;
    bool UseTouchScreenInput = false;
    bv::KeyCode Left = bv::KeyCode::LeftArrow;
    bv::KeyCode Right = bv::KeyCode::RightArrow;
    bv::KeyCode Up = bv::KeyCode::UpArrow;
    bv::KeyCode Down = bv::KeyCode::DownArrow;
    bv::KeyCode PunchKey = bv::KeyCode::Z;
    bv::KeyCode PowerSkillKey = bv::KeyCode::F;
    bv::KeyCode KickKey = bv::KeyCode::X;
    bv::KeyCode DefendKey = bv::KeyCode::C;
    bv::KeyCode JumpKey = bv::KeyCode::Space;
    bv::KeyCode JoypadPunch = bv::KeyCode::JoystickButton2;
    bv::KeyCode JoypadKick = bv::KeyCode::JoystickButton3;
    bv::KeyCode JoypadDefend = bv::KeyCode::JoystickButton1;
    bv::KeyCode JoypadJump = bv::KeyCode::JoystickButton0;
    /// The in-level UI manager, looked up at start; null when the scene has none.
    bv::Ref<bv::Component> _UIManager;
    bv::Vector2 dir;
    bool TouchScreenActive = false;

    /// The in-level UI screen of the on-screen controls, opened while touch input is on.
    static constexpr const char* kTouchScreen = "TouchScreenControls";
    /// The guard is held; the player's combat polls it every frame.
    static inline bool defendKeyDown = false;
    static inline bv::Event<bv::Vector2> onInputEvent;
    static inline bv::Event<INPUTACTION> onCombatInputEvent;

    static void InputEvent(bv::Vector2 dir);
    static void CombatInputEvent(INPUTACTION action);
    static void OnDefendButtonPress(bool state) { defendKeyDown = state; }
    static bool isDefendKeyDown() { return defendKeyDown; }

    void EnableDisableTouchScrn(bool state);
    /// Takes the player's stored controls (ControlBindings) into the key fields.
    void ApplyBindings();

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void KeyboardPoll();
    void BindPad();
    void UnbindPad();
    bool started_ = false;
};

inline const bv::RunStateReset kInputManagerRun{"InputManager", [] {
                                                    InputManager::OnDefendButtonPress(false);
                                                    InputManager::onInputEvent.Clear();
                                                    InputManager::onCombatInputEvent.Clear();
                                                }};

}  // namespace Brawlvane
