#pragma once
// The bridge between a unit's gameplay and its model's animation, in both directions: parameters, effects
// and short pushes go down through it, and the clips' authored moments (hit now, play a sound, shake, throw,
// power effect, the action is over) come back through it to the unit's combat component on the parent.
// Lives on the model child of the unit.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Template.h"
#include "game/GameMessages.h"
#include "game/UnitModel.h"

namespace bv {
class Animator;
class Rigidbody;
}  // namespace bv

namespace Brawlvane {

class UnitAnimator : public bv::Behaviour {
public:
    /// The unit's facing as last reported; the hero's movement writes it every physics step.
    DIRECTION currentDirection = DIRECTION::Right;
    bv::Template DustEffectLand;
    bv::Template DustEffectJump;
    bv::Template HitEffect;
    bv::Template DefendEffect;
    /// The power-skill effect; it must carry a Projectile to deliver an attack.
    bv::Template Efx;
    /// The unit's one instance of Efx, inactive between uses.
    bv::Ref<bv::SceneObject> skillEfx;
    /// Receives all parameters; taken from this object when not set.
    bv::Ref<bv::Animator> animator;
    /// The parent object is tagged "Player".
    bool isplayer = false;

    static void Messages(bv::MessageTable<UnitAnimator>& m) {
        m.on("Check4Hit", &UnitAnimator::Check4Hit)
            .on(GameMessage::Ready, &UnitAnimator::Ready)
            .on("PlaySFX", &UnitAnimator::PlaySFX)
            .on("CamShake", &UnitAnimator::CamShake)
            .on("SpawnProjectile", &UnitAnimator::SpawnProjectile)
            .on("PoweEfx", &UnitAnimator::PoweEfx)
            .on("PoweEfx2", &UnitAnimator::PoweEfx2)
            .on("AddForce", &UnitAnimator::AddForce)
            .on("AddForce2", &UnitAnimator::AddForce2);
    }
    void Fields(bv::FieldVisitor& f) override;
    void Awake() override;

    // Pass-throughs to the engine animator; nothing happens without one.
    void SetAnimatorTrigger(const std::string& triggerName);
    void SetAnimatorBool(const std::string& name, bool state);
    void SetAnimatorFloat(const std::string& name, float value);
    /// False without an animator.
    bool GetAnimatorBool(const std::string& name) const;
    void SetDirection(DIRECTION dir) { currentDirection = dir; }

    // One untracked instance of the template above this object; nothing when the template is not set.
    void ShowHitEffect();
    void ShowDefendEffect();
    void ShowDustEffectLand();
    void ShowDustEffectJump();

    // Animation events.
    /// The hit moment: the unit's combat component scans its attack box.
    void Check4Hit();
    /// The animation is over.
    void Ready();
    /// The named sound, a little above the model.
    void PlaySFX(const std::string& sfxName);
    void CamShake(float intensity);
    /// Throws the projectile template of that name; an unknown name is logged and skipped.
    void SpawnProjectile(const std::string& name);
    /// The hero's power effect, shown for time seconds.
    void PoweEfx(float time);
    /// The enemy's power effect.
    void PoweEfx2(float time);
    /// A short push along X: positive toward the facing side, negative away from it.
    void AddForce(float force);
    /// The same push toward world +X whatever the facing.
    void AddForce2(float force);

    /// The death fade of this unit, not started: the caller runs it as one of its own routines, so
    /// stopping the caller's routines stops the fade. Removes the unit (the parent) at the end.
    bv::Routine FlickerRoutine(float delayBeforeStart);

private:
    void SpawnEffect(const bv::Template& effect, float height);
    bv::SceneObject* Unit() const;
    /// Points skillEfx at the attack, places it and shows it; the return to the start point needs one.
    void ShowSkillEfx(const std::shared_ptr<DamageObject>& attack, bv::SceneObject* startPoint, bool hasOwner,
                      float time);
    bv::Routine PushRoutine(float force, float direction);
    bv::Routine HideSkillEfx(float time, bv::Ref<bv::SceneObject> startPoint, bool hasOwner);
};

}  // namespace Brawlvane
