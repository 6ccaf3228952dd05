/*
 * Holds a unit's hit points between 0 and MaxHp and reports each heal or hit as a fraction. Awake
 * settles the starting values, Start sends the first report, and later changes pass through
 * SetClamped before SendUpdateEvent. A hit that leaves zero also sends the death message, ahead of
 * the update.
 */
#include "game/HealthSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/GameMessages.h"
#include "game/GlobalPlayerData.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(HealthSystem);

namespace {
// Truncation toward zero that cannot overflow: a broken stat must not become undefined behaviour.
int TruncateToInt(float v) {
    if (std::isnan(v)) return 0;
    // The int maximum rounds up to 2147483648 as a float, so >= catches what the cast could not
    // hold; the next float down, 2147483520, still converts.
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

void HealthSystem::Fields(bv::FieldVisitor& f) {
    f("MaxHp", MaxHp)("CurrentHp", CurrentHp)("invulnerable", invulnerable)("Enemy", Enemy);
}

void HealthSystem::Awake() {
    // An enemy keeps the points set in its fields; a hero with the default 25.0 starts at 25 of
    // 25.
    if (Enemy) return;
    MaxHp = TruncateToInt(GlobalPlayerData::health);
    CurrentHp = MaxHp;
}

void HealthSystem::Start() { SendUpdateEvent(); }

float HealthSystem::Percentage() const {
    if (MaxHp <= 0) return 0.0f;
    return (1.0f / static_cast<float>(MaxHp)) * static_cast<float>(CurrentHp);
}

void HealthSystem::SendUpdateEvent() {
    if (onHealthChange.HasSubscribers()) onHealthChange.Invoke(Percentage(), gameObject());
}

void HealthSystem::SetClamped(long long value) {
    // Wide arithmetic so huge amounts saturate instead of wrapping; a negative MaxHp clamps to 0.
    CurrentHp = static_cast<int>(std::clamp<long long>(value, 0, std::max(MaxHp, 0)));
}

void HealthSystem::AddHealth(int amount) {
    SetClamped(static_cast<long long>(CurrentHp) + amount);
    SendUpdateEvent();
}

void HealthSystem::SubstractHealth(int damage) {
    if (!invulnerable) {
        SetClamped(static_cast<long long>(CurrentHp) - damage);
        if (CurrentHp == 0) SendMessage(GameMessage::Death);
    }
    SendUpdateEvent();
}

}  // namespace Brawlvane
