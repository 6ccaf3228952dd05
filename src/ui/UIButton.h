#pragma once
// An on-screen button of the touch controls.
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/PointerEvents.h"
#include "game/UnitModel.h"

namespace Brawlvane {

/// Sends actionDown when pressed and actionUp when released (NONE sends nothing). While held it also
/// holds `key` through the touch-controls layer, so the keyboard poll reads the button as that key
/// (the on-screen punch button holds the punch key). With updateEveryFrame it mirrors `pressed` into
/// the guard flag every frame. Several fingers on one button hold it until the last one lifts.
class UIButton : public bv::Behaviour, public bv::IPointerDownHandler, public bv::IPointerUpHandler {
public:
    INPUTACTION actionDown = INPUTACTION::NONE;
    INPUTACTION actionUp = INPUTACTION::NONE;
    bool updateEveryFrame = false;
    bool pressed = false;
    /// Held while the button is; None holds nothing.
    bv::KeyCode key = bv::KeyCode::None;

    void Fields(bv::FieldVisitor& f) override;
    void OnPointerDown(bv::PointerEventData& e) override;
    void OnPointerUp(bv::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    void Hold(bool on);
    int pointers_ = 0;
    bv::KeyCode held_ = bv::KeyCode::None;  // the key pressed, released even if `key` changes meanwhile
};

}  // namespace Brawlvane
