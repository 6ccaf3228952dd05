/*
 * Turns fingers on a button into combat events and one held virtual key. The pointer handlers
 * count fingers in pointers_, and they and OnDisable go through Hold, which pairs a key press with
 * its release.
 */
#include "ui/UIButton.h"

#include "engine/input/TouchControls.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/InputManager.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UIButton);

void UIButton::Fields(bv::FieldVisitor& f) {
    f("actionDown", actionDown)("actionUp", actionUp)("updateEveryFrame", updateEveryFrame)("pressed",
                                                                                            pressed);
    f("key", key);
}

void UIButton::Hold(bool on) {
    // A second finger finds held_ already set, so the key goes down once.
    if (on && held_ == bv::KeyCode::None && key != bv::KeyCode::None) {
        held_ = key;
        bv::TouchControls::PressVirtualKey(held_);
    } else if (!on && held_ != bv::KeyCode::None) {
        bv::TouchControls::ReleaseVirtualKey(held_);
        held_ = bv::KeyCode::None;
    }
}

void UIButton::OnPointerDown(bv::PointerEventData&) {
    if (actionDown != INPUTACTION::NONE) InputManager::CombatInputEvent(actionDown);
    ++pointers_;
    pressed = true;
    Hold(true);
}

void UIButton::OnPointerUp(bv::PointerEventData&) {
    // Sent for each finger that lifts, before the count is checked; the key waits for the last
    // one.
    if (actionUp != INPUTACTION::NONE) InputManager::CombatInputEvent(actionUp);
    // An up that follows OnDisable finds the count at 0 and must not take it below.
    if (pointers_ > 0) --pointers_;
    if (pointers_ > 0) return;
    pressed = false;
    Hold(false);
}

void UIButton::Update() {
    if (updateEveryFrame) InputManager::defendKeyDown = pressed;
}

void UIButton::OnDisable() {
    // A hidden button never hears its release.
    pointers_ = 0;
    pressed = false;
    Hold(false);
}

}  // namespace Brawlvane
