/*
 * Turns calls from a unit and events from its clips into animator parameters, effects, attacks and
 * pushes. Awake settles the animator, the hero-or-enemy branch and the single power effect, which
 * later calls rely on. Events look up the combat component on the parent each time, to scan for
 * hits, end the action or supply an attack. Work that lasts, such as hiding the effect, a push or
 * the death fade, runs in routines that resolve their handles again after waiting.
 */
#include "game/UnitAnimator.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateCodec.h"
#include "game/EffectPool.h"
#include "game/GlobalAudioPlayer.h"
#include "game/IUnitCombat.h"
#include "game/MathUtilities.h"
#include "game/Projectile.h"
#include "game/SceneServices.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(UnitAnimator);

using bv::Vector3;

namespace {

/// The unit's combat component when it is the hero's (hero) or an enemy's (!hero).
IUnitCombat* CombatOf(bv::SceneObject* unit, bool hero) {
    auto* c = unit ? unit->GetComponent<IUnitCombat>() : nullptr;
    // A component of the other side counts as none, so hero events never drive an enemy's combat
    // or the reverse.
    return c && c->IsHero() == hero ? c : nullptr;
}
IUnitCombat* PlayerCombatOf(bv::SceneObject* unit) { return CombatOf(unit, true); }
IUnitCombat* EnemyOf(bv::SceneObject* unit) { return CombatOf(unit, false); }

/// Blinks the renderers faster and faster for two seconds, then removes the unit. Holds handles only, so
/// it is safe whichever of the unit's parts goes first.
bv::Routine Flicker(float delayBeforeStart, bv::Ref<bv::SceneObject> model, bv::Ref<bv::SceneObject> unit) {
    co_await bv::Seconds{delayBeforeStart};
    std::vector<bv::Ref<bv::Renderer>> renderers;
    if (bv::SceneObject* m = model.get())
        for (bv::Renderer* r : m->GetComponentsInChildren<bv::Renderer>(true)) renderers.emplace_back(r);

    if (!renderers.empty()) {
        for (float t = 0.0f; t < 1.0f; t += bv::Time::deltaTime * 0.5f) {
            // Coserp starts slowly: at t = 0.5 it gives about 0.29, so the frequency is about 20.9
            // and not the midpoint 25.
            const float frequency = bv::Mathf::Lerp(15.0f, 35.0f, MathUtilities::Coserp(0.0f, 1.0f, t));
            const bool shown = std::sin(bv::Time::time * frequency) > 0.0f;
            for (auto& r : renderers)
                if (bv::Renderer* mr = r.get()) mr->SetEnabled(shown);
            co_await bv::NextFrame{};
        }
        // The last blink may have left the renderers shown, so they are hidden before the unit
        // goes.
        for (auto& r : renderers)
            if (bv::Renderer* mr = r.get()) mr->SetEnabled(false);
    }
    // Reached without renderers too, so a unit with nothing to blink is removed right after the
    // delay.
    if (bv::SceneObject* u = unit.get()) bv::Destroy(u);
}

/// The effect moves with its unit (a follow-up power effect).
bool FollowsUnit(bv::SceneObject* efx) {
    auto* projectile = efx->GetComponent<Projectile>();
    return projectile && projectile->isFollow;
}

/// Points the object's projectile along dir with the attack; false when it carries none.
bool AimProjectile(bv::SceneObject* obj, DIRECTION dir, const std::shared_ptr<DamageObject>& attack) {
    auto* projectile = obj->GetComponent<Projectile>();
    if (!projectile) return false;
    projectile->direction = dir;
    // The attack record is shared by pointer, so a later change to it changes the blow as well; a
    // null attack leaves the projectile striking nothing.
    projectile->SetDamage(attack);
    return true;
}

}  // namespace

void UnitAnimator::Fields(bv::FieldVisitor& f) {
    f("currentDirection", currentDirection)("DustEffectLand", DustEffectLand)(
        "DustEffectJump", DustEffectJump)("HitEffect", HitEffect)("DefendEffect", DefendEffect)("Efx", Efx)(
        "skillEfx", skillEfx)("animator", animator)("isplayer", isplayer);
}

void UnitAnimator::Awake() {
    if (!animator) animator = GetComponent<bv::Animator>();
    bv::Transform* parent = transform()->parent();
    // The parent's tag decides, replacing any value loaded through Fields; Check4Hit and Ready
    // choose their branch by it.
    isplayer = parent && parent->gameObject()->CompareTag("Player");
    currentDirection = DIRECTION::Right;

    if (Efx) {
        bv::SceneObject* efx = bv::Instantiate(Efx, transform()->position(), bv::Quaternion::identity());
        efx->SetActive(false);
        skillEfx = efx;
        // Only a following effect becomes a child of the unit; any other keeps its own place in
        // the scene once shown.
        if (FollowsUnit(efx))
            if (bv::SceneObject* unit = Unit()) efx->transform()->SetParent(unit->transform());
    }
}

bv::SceneObject* UnitAnimator::Unit() const {
    bv::Transform* parent = transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

// ---- parameters ----

void UnitAnimator::SetAnimatorTrigger(const std::string& triggerName) {
    if (auto* a = animator.get()) a->SetTrigger(triggerName);
}

void UnitAnimator::SetAnimatorBool(const std::string& name, bool state) {
    if (auto* a = animator.get()) a->SetBool(name, state);
}

void UnitAnimator::SetAnimatorFloat(const std::string& name, float value) {
    if (auto* a = animator.get()) a->SetFloat(name, value);
}

bool UnitAnimator::GetAnimatorBool(const std::string& name) const {
    auto* a = animator.get();
    return a && a->GetBool(name);
}

// ---- effects ----

void UnitAnimator::SpawnEffect(const bv::Template& effect, float height) {
    if (!effect) return;
    EffectPool::Spawn(effect, transform()->position() + Vector3::up() * height);
}

// The number is the height above the model's position: with the model at y = 2, the hit effect
// appears at y = 3.6.
void UnitAnimator::ShowHitEffect() { SpawnEffect(HitEffect, 1.6f); }
void UnitAnimator::ShowDefendEffect() { SpawnEffect(DefendEffect, 1.3f); }
void UnitAnimator::ShowDustEffectLand() { SpawnEffect(DustEffectLand, 0.13f); }
void UnitAnimator::ShowDustEffectJump() { SpawnEffect(DustEffectJump, 0.13f); }

// ---- animation events ----

void UnitAnimator::Check4Hit() {
    bv::SceneObject* unit = Unit();
    const std::string unitName = unit ? unit->name() : std::string();
    if (isplayer) {
        if (IUnitCombat* c = PlayerCombatOf(unit))
            c->CheckForHit();
        else
            bv::Log::Warning("no player combat component found on gameObject '" + unitName + "'.");
    } else {
        if (IUnitCombat* e = EnemyOf(unit))
            e->CheckForHit();
        else
            bv::Log::Warning("no enemy AI component found on gameObject '" + unitName + "'.");
    }
}

void UnitAnimator::Ready() {
    bv::SceneObject* unit = Unit();
    if (isplayer) {
        // Unlike in Check4Hit, a missing combat component is passed over without a log entry.
        if (IUnitCombat* c = PlayerCombatOf(unit)) c->Ready();
    } else if (IUnitCombat* e = EnemyOf(unit)) {
        e->Ready();
    }
}

void UnitAnimator::PlaySFX(const std::string& sfxName) {
    GlobalAudioPlayer::PlaySFXAtPosition(sfxName, transform()->position() + Vector3::up());
}

void UnitAnimator::CamShake(float intensity) { ShakeCamera(intensity); }

void UnitAnimator::SpawnProjectile(const std::string& name) {
    bv::Template t = bv::Resources::LoadTemplate(name);
    if (!t) {
        bv::Log::Warning("no projectile template '" + name + "' found; nothing thrown");
        return;
    }
    bv::SceneObject* thrown = bv::Instantiate(t, transform()->position(), bv::Quaternion::identity());
    IUnitCombat* c = PlayerCombatOf(Unit());
    // The aim has to be set before the projectile's delayed Init runs, because Init reads the
    // direction to build its velocity.
    if (!c || !AimProjectile(thrown, currentDirection, c->EffectAttack())) return;
    // Without a throw start the projectile stays at the model's position, where it was created.
    if (bv::SceneObject* bone = c->ThrowStart())
        thrown->transform()->SetPosition(bone->transform()->position() + Vector3(-0.2f, 0.2f, 0.0f));
    bv::Log::Debug("huong cua vu khi: " + std::to_string(DirectionValue(currentDirection)) +
                   " huong cua nguoi choi: " + std::to_string(DirectionValue(currentDirection)));
}

void UnitAnimator::PoweEfx(float time) {
    IUnitCombat* c = PlayerCombatOf(Unit());
    // With no hero combat component the effect is still shown, but it keeps the aim and attack it
    // already had.
    ShowSkillEfx(c ? c->EffectAttack() : nullptr, c ? c->EffectStart() : nullptr, c != nullptr, time);
}

void UnitAnimator::PoweEfx2(float time) {
    IUnitCombat* e = EnemyOf(Unit());
    ShowSkillEfx(e ? e->EffectAttack() : nullptr, e ? e->EffectStart() : nullptr, e != nullptr, time);
}

void UnitAnimator::ShowSkillEfx(const std::shared_ptr<DamageObject>& attack, bv::SceneObject* startPoint,
                                bool hasOwner, float time) {
    bv::SceneObject* efx = skillEfx.get();
    if (!efx) {
        bv::Log::Warning("no power effect on '" + gameObject()->name() + "'; set its Efx template");
        return;
    }
    if (hasOwner) AimProjectile(efx, currentDirection, attack);
    if (startPoint) efx->transform()->SetPosition(startPoint->transform()->position());
    // The projectile launches on enable.
    efx->SetActive(true);
    // The start point is passed as a handle because it may be destroyed during the wait.
    StartRoutine(HideSkillEfx(time, bv::Ref<bv::SceneObject>(startPoint), hasOwner));
}

bv::Routine UnitAnimator::HideSkillEfx(float time, bv::Ref<bv::SceneObject> startPoint, bool hasOwner) {
    co_await bv::Seconds{time};
    bv::SceneObject* efx = skillEfx.get();
    if (!efx) co_return;
    efx->SetActive(false);
    // Moved back while hidden, which undoes any distance the effect flew; without an owner or a
    // start point it stays where it ended.
    if (bv::SceneObject* p = startPoint.get(); p && hasOwner)
        efx->transform()->SetPosition(p->transform()->position());
}

// ---- pushes ----

void UnitAnimator::AddForce(float force) {
    // The facing is read once, here, so turning during the push does not change its direction.
    StartRoutine(PushRoutine(force, static_cast<float>(DirectionValue(currentDirection))), "AddForce");
}

void UnitAnimator::AddForce2(float force) { StartRoutine(PushRoutine(force, 1.0f), "AddForce"); }

bv::Routine UnitAnimator::PushRoutine(float force, float direction) {
    bv::SceneObject* unit = Unit();
    bv::Ref<bv::Rigidbody> body(unit ? unit->GetComponent<bv::Rigidbody>() : nullptr);
    co_await bv::FixedStep{};
    float t = 0.0f;
    while (true) {
        // Eases from the push to the body's vertical speed; vertical motion is cancelled meanwhile.
        if (bv::Rigidbody* b = body.get()) {
            // With force 4, vertical speed 0 and t = 0.5, Sinerp gives about 0.71, so the speed is
            // about 1.17 times the direction.
            const float speed =
                direction * bv::Mathf::Lerp(force, b->velocity().y, MathUtilities::Sinerp(0.0f, 1.0f, t));
            b->SetVelocity({speed, 0.0f, 0.0f});
        }
        // Progress counts passes, not elapsed time. With a fixed step of 0.02, t grows by 0.16 a
        // pass, so the velocity is written seven times, for t from 0 to 0.96, and the push ends at
        // 1.12.
        t += bv::Time::fixedDeltaTime * 8.0f;
        // Waiting for a frame and then for a physics step allows at most one pass per rendered
        // frame, so a low frame rate makes the push last longer.
        co_await bv::NextFrame{};
        if (t >= 1.0f) break;
        co_await bv::FixedStep{};
    }
}

// ---- death ----

bv::Routine UnitAnimator::FlickerRoutine(float delayBeforeStart) {
    bv::SceneObject* unit = Unit();
    // A model without a parent is passed as its own unit, so the model itself is removed at the
    // end.
    return Flicker(delayBeforeStart, bv::Ref<bv::SceneObject>(gameObject()),
                   bv::Ref<bv::SceneObject>(unit ? unit : gameObject()));
}

}  // namespace Brawlvane
