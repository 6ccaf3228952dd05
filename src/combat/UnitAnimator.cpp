/*
 * Passes animation parameters on to the engine animator and creates effect instances at fixed
 * heights above this object. Awake settles which animator receives them and whether the unit is
 * the player. Each pass-through asks for the animator again when it is called.
 */
#include "combat/UnitAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/TemplateCodec.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UnitAnimator);

void UnitAnimator::Fields(bv::FieldVisitor& f) {
    f("currentDirection", currentDirection)("DustEffectLand", DustEffectLand)("DustEffectJump", DustEffectJump)(
        "HitEffect", HitEffect)("DefendEffect", DefendEffect)("animator", animator)("isplayer", isplayer);
}

// Only a missing animator is filled in. isplayer and currentDirection are overwritten here, so
// values from scene data do not survive. The tag is read from the direct parent, and an object
// without a parent is not the player.
void UnitAnimator::Awake() {
    if (!animator) animator = GetComponent<bv::Animator>();
    bv::Transform* parent = transform()->parent();
    isplayer = parent && parent->gameObject()->CompareTag("Player");
    currentDirection = DIRECTION::Right;
}

void UnitAnimator::SetAnimatorTrigger(const std::string& triggerName) {
    if (auto* a = animator.get()) a->SetTrigger(triggerName);
}

void UnitAnimator::SetAnimatorBool(const std::string& name, bool state) {
    if (auto* a = animator.get()) a->SetBool(name, state);
}

void UnitAnimator::SetAnimatorFloat(const std::string& name, float value) {
    if (auto* a = animator.get()) a->SetFloat(name, value);
}

// The height is measured along world up from this object's position, and the effect gets no
// rotation, so it does not turn with the unit.
void UnitAnimator::SpawnEffect(const bv::Template& effect, float height) {
    if (!effect) return;
    bv::Instantiate(effect, transform()->position() + bv::Vector3::up() * height, bv::Quaternion::identity());
}

// Heights are in world units above the object: at y 0 the hit spark appears at 1.6 and the dust at
// 0.13, just over the ground.
void UnitAnimator::ShowHitEffect() { SpawnEffect(HitEffect, 1.6f); }
void UnitAnimator::ShowDefendEffect() { SpawnEffect(DefendEffect, 1.3f); }
void UnitAnimator::ShowDustEffectLand() { SpawnEffect(DustEffectLand, 0.13f); }
void UnitAnimator::ShowDustEffectJump() { SpawnEffect(DustEffectJump, 0.13f); }

}  // namespace Brawlvane
