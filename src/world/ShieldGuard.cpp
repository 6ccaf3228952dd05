/*
 * Decides whether a blow meets the shield and times how long the shield is down. downUntil_
 * carries that state: 0 means raised, anything above is the time at which Update raises it again.
 * Stops counts the blows it blocks, and TakeCounter spends that count.
 */
#include "world/ShieldGuard.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GlobalAudioPlayer.h"
#include "game/UnitModel.h"
#include "world/EnemyActions.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ShieldGuard);

bool ShieldGuard::Stops(const DamageObject& d, const EnemyActions& bearer) {
    if (!raised() || d.DefenceOverride) return false;
    const bv::SceneObject* from = d.inflictor.get();
    if (!from) return false;
    const float dx = from->transform()->position().x - bearer.transform()->position().x;
    // Positive when the inflictor lies on the side the bearer faces: dx = -2 with a direction
    // value of -1 gives 2. An inflictor at the same x gives 0 and counts as not in front.
    const bool inFront = dx * static_cast<float>(DirectionValue(bearer.currentDirection)) > 0.0f;
    if (!inFront) return false;
    if (d.breaksShield) {
        Knock();
        return false;
    }
    GlobalAudioPlayer::PlaySFXAtPosition(blockSFX, bearer.transform()->position());
    ++blocks_;
    return true;
}

bool ShieldGuard::TakeCounter() {
    // A counterAfter of 0 or less turns counters off.
    if (counterAfter <= 0 || blocks_ < counterAfter) return false;
    blocks_ = 0;
    return true;
}

void ShieldGuard::Knock() {
    downUntil_ = bv::Time::time + downTime;
    if (bv::SceneObject* s = shield.get()) s->SetActive(false);
    GlobalAudioPlayer::PlaySFXAtPosition(breakSFX, transform()->position());
}

void ShieldGuard::Start() {
    if (!shield && !shieldPath.empty())
        if (bv::Transform* t = transform()->Find(shieldPath)) shield = t->gameObject();
    if (!shield) bv::Log::Warning(gameObject()->name() + ": no shield at \"" + shieldPath + "\"");
}

void ShieldGuard::Update() {
    if (downUntil_ > 0.0f && bv::Time::time >= downUntil_) {
        downUntil_ = 0.0f;
        if (bv::SceneObject* s = shield.get()) s->SetActive(true);
    }
}

}  // namespace Brawlvane
