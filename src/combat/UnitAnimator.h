#pragma once
// The bridge between a unit's gameplay and its model's animation: parameters go down through it, and the
// visual effects gameplay asks for are spawned from it. Lives on the model child of the unit.
#include <string>

#include "combat/UnitModel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

namespace bv {
class Animator;
}

namespace Brawlvane {

class UnitAnimator : public bv::Behaviour {
public:
    /// The unit's facing as last reported; the hero's movement writes it every physics step.
    DIRECTION currentDirection = DIRECTION::Right;
    bv::Template DustEffectLand;
    bv::Template DustEffectJump;
    bv::Template HitEffect;
    bv::Template DefendEffect;
    /// Receives all parameters; taken from this object when not set.
    bv::Ref<bv::Animator> animator;
    /// The parent object is tagged "Player".
    bool isplayer = false;

    void Fields(bv::FieldVisitor& f) override;
    void Awake() override;

    // Pass-throughs to the engine animator; nothing happens without one.
    void SetAnimatorTrigger(const std::string& triggerName);
    void SetAnimatorBool(const std::string& name, bool state);
    void SetAnimatorFloat(const std::string& name, float value);
    void SetDirection(DIRECTION dir) { currentDirection = dir; }

    // One untracked instance of the template above this object; nothing when the template is not set.
    void ShowHitEffect();
    void ShowDefendEffect();
    void ShowDustEffectLand();
    void ShowDustEffectJump();

private:
    void SpawnEffect(const bv::Template& effect, float height);
};

}  // namespace Brawlvane
