#pragma once
// The panel of control hints: shown for a while, then slides up and fades out of the way and goes. It
// names the player's own keys. It counts the time it was on screen, so a pause or a cut-scene that hides
// the HUD does not keep it up for the rest of the level. Only the first levels (and the training ground)
// show it; the pause screen always has the same line. On a phone, where the touch controls are the only
// input, it leaves at once: the buttons carry their own labels.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace bv {
class Graphic;
class Text;
}  // namespace bv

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
    /// Story levels after this one start without it (a player has learnt the keys by then).
    int untilLevel = 3;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    void Finish();
    float shown_ = 0.0f;
    bv::Vector2 start_;
    std::vector<std::pair<bv::Ref<bv::Graphic>, float>> alphas_;
    bool started_ = false;
};

}  // namespace Brawlvane
