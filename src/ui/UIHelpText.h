#pragma once
// The panel of control hints: shown for a while, then slides up out of the way and goes. Players on
// the touch controls see the buttons' own labels, so it leaves at once for them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Brawlvane {

class InputManager;

class UIHelpText : public bv::Behaviour {
public:
    float MenuDisplayTime = 7.0f;
    float LerpTime = 2.0f;
    bv::Ref<InputManager> inputmanager;
    bool DestroyOnFinish = true;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    bv::Routine SlideAway();
};

}  // namespace Brawlvane
