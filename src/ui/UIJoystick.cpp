/*
 * Turns a finger on the stick into a direction for the input manager and into held virtual keys.
 * Pointer down and drag run Offset, which moves and clamps the knob, and then Steer, which writes
 * dir and picks the keys. The knob's anchoredPosition is the shared state: Coordinates reads it
 * back, so the knob has to be moved first. Letting go frees the keys at once, while Update brings
 * the knob home over several frames.
 */
#include "ui/UIJoystick.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/TouchControls.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/InputManager.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UIJoystick);

namespace {
constexpr float kSector = 0.38268343f;  // sin 22.5 degrees: eight ways
}

void UIJoystick::Fields(bv::FieldVisitor& f) {
    f("handle", handle)("radius", radius)("autoReturnSpeed", autoReturnSpeed)("returnToStartPos",
                                                                              returnToStartPos);
    f("parentRect", parentRect)("inputmanager", inputmanager)("deadZone", deadZone);
}

void UIJoystick::OnEnable() {
    if (!inputmanager.get()) inputmanager = bv::SceneObject::FindObjectOfType<InputManager>();
}

void UIJoystick::OnDisable() {
    // Zero coordinates want no key, so this releases whatever the stick still holds.
    HoldKeys({});
    returnToStartPos = false;
    if (bv::RectTransform* knob = handle.get()) knob->anchoredPosition = {};
}

bv::Vector2 UIJoystick::KnobPosition() const {
    const bv::RectTransform* knob = handle.get();
    return knob ? knob->anchoredPosition : bv::Vector2{};
}

bv::Vector2 UIJoystick::Offset(const bv::PointerEventData& e) {
    bv::RectTransform* knob = handle.get();
    const bv::RectTransform* base = parentRect.get();
    if (!base) base = GetComponent<bv::RectTransform>();
    bv::Vector2 local;
    if (knob && base &&
        bv::RectTransformUtility::ScreenPointToLocalPointInRectangle(base, e.position, e.pressEventCamera,
                                                                     local)) {
        // The knob is anchored at the base's centre; the local point is measured from the base's pivot.
        knob->anchoredPosition = local - base->rect().center();
    }
    // Read back from the knob, so when the screen point cannot be converted the last offset stays
    // in force.
    bv::Vector2 offset = KnobPosition();
    // With radius 40, a finger at (60, 80) is 100 away and the knob stops at (24, 32).
    if (offset.magnitude() > radius) {
        offset = offset.normalized() * radius;
        if (knob) knob->anchoredPosition = offset;
    }
    return offset;
}

void UIJoystick::Steer(bv::Vector2 offset) {
    // The dead zone does not apply here: dir carries the direction alone, and deadZone limits only
    // the keys.
    if (InputManager* m = inputmanager.get()) m->dir = offset.normalized();
    HoldKeys(Coordinates());
}

void UIJoystick::OnPointerDown(bv::PointerEventData& e) {
    returnToStartPos = false;
    Steer(Offset(e));
}

void UIJoystick::OnDrag(bv::PointerEventData& e) { Steer(Offset(e)); }

void UIJoystick::OnPointerUp(bv::PointerEventData&) {
    returnToStartPos = true;
    HoldKeys({});
}

void UIJoystick::Update() {
    if (!returnToStartPos) return;
    const bv::Vector2 pos = KnobPosition();
    if (pos.magnitude() <= FLT_MIN) {
        returnToStartPos = false;
        return;
    }
    // Takes off a share of what is left: at speed 8 and a frame of 0.02 seconds, 16 percent goes
    // and 40 becomes 33.6.
    if (bv::RectTransform* knob = handle.get())
        knob->anchoredPosition = pos - pos * (autoReturnSpeed * bv::Time::deltaTime);
    if (InputManager* m = inputmanager.get()) m->dir = {};
}

bv::Vector2 UIJoystick::Coordinates() const {
    const bv::Vector2 offset = KnobPosition();
    // Avoids dividing by a zero radius.
    if (radius <= 0.0f) return offset.normalized();
    if (offset.magnitude() >= radius) return offset.normalized();
    return offset / radius;
}

void UIJoystick::HoldKeys(bv::Vector2 c) {
    const InputManager* m = inputmanager.get();
    const bv::KeyCode keys[4] = {m ? m->Left : bv::KeyCode::LeftArrow, m ? m->Right : bv::KeyCode::RightArrow,
                                 m ? m->Up : bv::KeyCode::UpArrow, m ? m->Down : bv::KeyCode::DownArrow};
    bool want[4] = {false, false, false, false};
    // At radius 40 and deadZone 0.25 the knob must be 10 units out. The second test keeps a
    // centred knob from holding keys when deadZone is 0.
    if (c.magnitude() >= deadZone && c.magnitude() > 0.0f) {
        const bv::Vector2 n = c.normalized();
        // A push 30 degrees above right has x 0.87 and y 0.5, both past kSector, so right and up
        // are held; at 20 degrees y is 0.34 and only right is.
        want[0] = n.x < -kSector;
        want[1] = n.x > kSector;
        want[2] = n.y > kSector;
        want[3] = n.y < -kSector;
    }
    for (int i = 0; i < 4; ++i) {
        const bool holding = held_[i] != bv::KeyCode::None;
        // Also lets go when the manager's key for this way has changed; the press below then takes
        // the new key in the same pass.
        if (holding && (!want[i] || held_[i] != keys[i])) {
            bv::TouchControls::ReleaseVirtualKey(held_[i]);
            held_[i] = bv::KeyCode::None;
        }
        if (want[i] && held_[i] == bv::KeyCode::None && keys[i] != bv::KeyCode::None) {
            held_[i] = keys[i];
            bv::TouchControls::PressVirtualKey(held_[i]);
        }
    }
}

}  // namespace Brawlvane
