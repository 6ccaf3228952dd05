/*
 * Polls the keys once a frame and raises a movement vector and combat actions on static events,
 * with the guard kept as a static flag. Touch controls and the pad feed the same poll: the first
 * press the game keys, the second reaches them through aliases held by the input system. Start
 * loads the player's bindings, then builds the aliases from them, and finally opens the touch
 * screen if wanted. Disabling the component drops the aliases and enabling it again restores them.
 */
#include "game/InputManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/ControlBindings.h"
#include "game/SceneServices.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(InputManager);

namespace {

/// The in-level UI's screens on an active object, as a component so the input manager can hold a handle.
bv::Component* FindScreens() {
    bv::Component* found = nullptr;
    // The walk has no early exit, so the found check is what keeps the first match; inactive
    // objects are passed over.
    bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* o) {
        if (!found && o->activeInHierarchy())
            if (auto* ui = o->GetComponent<IScreens>()) found = dynamic_cast<bv::Component*>(ui);
    });
    return found;
}

void ShowTouchScreen(bv::Component* ui) {
    if (auto* screens = dynamic_cast<IScreens*>(ui)) screens->ShowMenu(InputManager::kTouchScreen, false);
}

void CloseTouchScreen(bv::Component* ui) {
    if (auto* screens = dynamic_cast<IScreens*>(ui)) screens->CloseMenu(InputManager::kTouchScreen);
}

}  // namespace

void InputManager::Fields(bv::FieldVisitor& f) {
    f("UseKeyboardInput", UseKeyboardInput)("UseJoypadInput", UseJoypadInput)("UseTouchScreenInput",
                                                                              UseTouchScreenInput);
    f("Left", Left)("Right", Right)("Up", Up)("Down", Down);
    f("PunchKey", PunchKey)("PowerSkillKey", PowerSkillKey)("KickKey", KickKey)("DefendKey", DefendKey);
    f("JumpKey", JumpKey);
    f("JoypadPunch", JoypadPunch)("JoypadKick", JoypadKick)("JoypadDefend", JoypadDefend)("JoypadJump",
                                                                                          JoypadJump);
}

void InputManager::InputEvent(bv::Vector2 d) {
    if (onInputEvent.HasSubscribers()) onInputEvent.Invoke(d);
}

void InputManager::CombatInputEvent(INPUTACTION action) {
    if (onCombatInputEvent.HasSubscribers()) onCombatInputEvent.Invoke(action);
}

void InputManager::EnableDisableTouchScrn(bool state) {
    bv::Component* ui = _UIManager.get();
    if (!ui) return;
    // The flag makes a repeated call do nothing, so opening and closing the screen stay paired.
    if (state && !TouchScreenActive) {
        ShowTouchScreen(ui);
        TouchScreenActive = true;
    } else if (!state && TouchScreenActive) {
        TouchScreenActive = false;
        CloseTouchScreen(ui);
        // A control hidden while pressed never sends its release.
        bv::TouchControls::ReleaseAllVirtual();
    }
}

namespace {

// Which binding fills which of the manager's key fields.
struct BoundKey {
    ControlAction action;
    ControlDevice device;
    // A pointer to member lets one constant table serve any instance: ApplyBindings assigns
    // through this->*field.
    bv::KeyCode InputManager::*field;
};

constexpr ControlDevice kKeys = ControlDevice::Keyboard;
constexpr ControlDevice kPad = ControlDevice::Pad;
// The pad's directions and power button have no field to fill, so they are not listed; BindPad
// reads them from ControlBindings directly.
constexpr BoundKey kBoundKeys[] = {
    {ControlAction::Left, kKeys, &InputManager::Left},
    {ControlAction::Right, kKeys, &InputManager::Right},
    {ControlAction::Up, kKeys, &InputManager::Up},
    {ControlAction::Down, kKeys, &InputManager::Down},
    {ControlAction::Punch, kKeys, &InputManager::PunchKey},
    {ControlAction::Kick, kKeys, &InputManager::KickKey},
    {ControlAction::Jump, kKeys, &InputManager::JumpKey},
    {ControlAction::Defend, kKeys, &InputManager::DefendKey},
    {ControlAction::Power, kKeys, &InputManager::PowerSkillKey},
    {ControlAction::Punch, kPad, &InputManager::JoypadPunch},
    {ControlAction::Kick, kPad, &InputManager::JoypadKick},
    {ControlAction::Jump, kPad, &InputManager::JoypadJump},
    {ControlAction::Defend, kPad, &InputManager::JoypadDefend},
};

}  // namespace

void InputManager::ApplyBindings() {
    for (const BoundKey& b : kBoundKeys) this->*b.field = ControlBindings::Key(b.action, b.device);
}

void InputManager::Start() {
    // Start runs outside the engine's system hooks, so adding the input system here is safe.
    bv::InputSystem::Ensure();
    // The player's own controls (the menu's controls panel) win over the template's keys.
    ApplyBindings();
    started_ = true;
    BindPad();
    // With no UI in the scene this stays null, and the touch call below returns without changing
    // anything.
    _UIManager = FindScreens();
    EnableDisableTouchScrn(UseTouchScreenInput);
}

void InputManager::OnEnable() {
    // An enable that comes before Start would alias keys the bindings have not replaced yet, so
    // Start does the first bind itself.
    if (started_) BindPad();
}

void InputManager::OnDisable() { UnbindPad(); }

void InputManager::Update() {
    // This switch gates the pad and the touch controls as well, since they have no poll of their
    // own.
    if (UseKeyboardInput) KeyboardPoll();
}

void InputManager::KeyboardPoll() {
    using bv::TouchControls;
    // Right wins over Left, Down over Up.
    const float x = TouchControls::GetKey(Right) ? 1.0f : TouchControls::GetKey(Left) ? -1.0f : 0.0f;
    const float y = TouchControls::GetKey(Down) ? -1.0f : TouchControls::GetKey(Up) ? 1.0f : 0.0f;
    // The vector is not normalised: Right and Up together give (1, 1), about 1.41 long.
    dir = bv::Vector2(x, y);
    // Raised every frame, (0, 0) included: movement stops, turns and falls on this stream.
    InputEvent(dir);

    // Attacks and jumps use the press edge, so holding a key raises one action; two keys pressed
    // in the same frame raise both, in the order of these lines.
    if (TouchControls::GetKeyDown(PunchKey)) CombatInputEvent(INPUTACTION::PUNCH);
    if (TouchControls::GetKeyDown(PowerSkillKey)) CombatInputEvent(INPUTACTION::POWERSKILL);
    if (TouchControls::GetKeyDown(KickKey)) CombatInputEvent(INPUTACTION::KICK);
    if (TouchControls::GetKeyDown(JumpKey)) CombatInputEvent(INPUTACTION::JUMP);

    // The guard is a held state rewritten on each poll, so a value set through OnDefendButtonPress
    // lasts until the next one.
    defendKeyDown = TouchControls::GetKey(DefendKey);
}

void InputManager::BindPad() {
    if (!UseJoypadInput) return;
    auto* input = bv::InputSystem::Current();
    if (!input) return;
    using bv::KeyCode;
    // Drops this component's earlier aliases first, so binding again neither stacks duplicates nor
    // keeps old keys.
    input->RemoveKeyAliases(this);
    // The pad presses the game's own keys, so the one keyboard poll serves it too.
    input->AddKeyAlias(this, JoypadJump, JumpKey);
    input->AddKeyAlias(this, JoypadDefend, DefendKey);
    input->AddKeyAlias(this, JoypadPunch, PunchKey);
    input->AddKeyAlias(this, JoypadKick, KickKey);
    using A = ControlAction;
    constexpr ControlDevice kPad = ControlDevice::Pad;
    input->AddKeyAlias(this, ControlBindings::Key(A::Power, kPad), PowerSkillKey);
    input->AddKeyAlias(this, ControlBindings::Key(A::Left, kPad), Left);
    input->AddKeyAlias(this, ControlBindings::Key(A::Right, kPad), Right);
    input->AddKeyAlias(this, ControlBindings::Key(A::Up, kPad), Up);
    input->AddKeyAlias(this, ControlBindings::Key(A::Down, kPad), Down);
    // Second buttons players reach for, unless the player gave them to another action.
    const auto spare = [](KeyCode k) {
        const auto& all = ControlBindings::Actions();
        return std::none_of(all.begin(), all.end(), [k](ControlAction a) {
            return ControlBindings::Key(a, ControlDevice::Pad) == k;
        });
    };
    // If the player has put Punch on JoystickButton5, the button stays with Punch and gets no
    // guard alias.
    if (spare(KeyCode::JoystickButton5)) input->AddKeyAlias(this, KeyCode::JoystickButton5, DefendKey);
    if (spare(KeyCode::JoystickButton10)) input->AddKeyAlias(this, KeyCode::JoystickButton10, PowerSkillKey);
}

void InputManager::UnbindPad() {
    if (auto* input = bv::InputSystem::Current()) input->RemoveKeyAliases(this);
}

}  // namespace Brawlvane
