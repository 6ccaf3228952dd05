#pragma once
// The on-screen movement stick of the touch controls.
#include <cfloat>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Brawlvane {

class InputManager;

/// A knob (handle, anchored at the centre of the base parentRect) that follows the finger up to
/// radius UI units from the centre and springs back when let go. The direction goes to the input
/// manager's dir and, through the touch-controls layer, holds the manager's arrow keys: eight ways,
/// a key per axis past 22.5 degrees, none inside deadZone (share of the radius). So the keyboard
/// poll moves the hero from the stick as from the keys.
class UIJoystick : public bv::Behaviour,
                   public bv::IPointerDownHandler,
                   public bv::IDragHandler,
                   public bv::IPointerUpHandler {
public:
    bv::Ref<bv::RectTransform> handle;
    float radius = 40.0f;
    float autoReturnSpeed = 8.0f;
    bool returnToStartPos = false;
    bv::Ref<bv::RectTransform> parentRect;
    bv::Ref<InputManager> inputmanager;
    float deadZone = 0.25f;

    void Fields(bv::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(bv::PointerEventData& e) override;
    void OnDrag(bv::PointerEventData& e) override;
    void OnPointerUp(bv::PointerEventData& e) override;

    /// The knob offset over radius, or that direction at length 1 once the knob is at the rim.
    bv::Vector2 Coordinates() const;

private:
    bv::Vector2 Offset(const bv::PointerEventData& e);
    void Steer(bv::Vector2 offset);
    void HoldKeys(bv::Vector2 coordinates);
    bv::Vector2 KnobPosition() const;

    // The arrow keys held, in the order left, right, up, down.
    bv::KeyCode held_[4] = {bv::KeyCode::None, bv::KeyCode::None, bv::KeyCode::None, bv::KeyCode::None};
};

}  // namespace Brawlvane
