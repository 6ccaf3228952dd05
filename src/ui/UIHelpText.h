#pragma once
// The panel of control hints: shown for a while, then slides up out of the way and goes. It names the
// player's own keys. On a phone, where the touch controls are the only input, it leaves at once: the
// buttons carry their own labels.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace bv {
class Text;
}

namespace Brawlvane {

class InputManager;

class UIHelpText : public bv::Behaviour {
public:
    float MenuDisplayTime = 7.0f;
    float LerpTime = 2.0f;
    bv::Ref<InputManager> inputmanager;
    bool DestroyOnFinish = true;
    /// The line written with the current keys; the first Text below the panel when unset.
    bv::Ref<bv::Text> label;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    bv::Routine SlideAway();
};

}  // namespace Brawlvane
