/*
 * Carries a catalogue weapon's stats and unlock flag into its pickup template. Loading or buying
 * changes an upgradeInfo entry, then PushStat picks the setter that writes it to the template's
 * Weapon. All setters reach that record through Pickup, and they return their value even when
 * there is no pickup to write to.
 */
#include "game/WeaponState.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/WeaponPickup.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(WeaponState);

namespace {
// Drops the fraction toward zero (12.9 gives 12, -3.7 gives -3) and pins values outside the int
// range to its ends, because casting those, or NaN, is undefined behaviour.
int TruncateToInt(float v) {
    if (!(v == v)) return 0;  // NaN
    // A double holds both int limits exactly, which a float cannot do for the maximum.
    const double t = std::trunc(static_cast<double>(v));
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}
}  // namespace

WeaponPickup* WeaponName::Pickup() const {
    bv::SceneObject* root = weaponPickup.root();
    WeaponPickup* pickup = root ? root->GetComponent<WeaponPickup>() : nullptr;
    if (!pickup) {
        bv::Log::Warning("weapon '{}' has no pickup template with a WeaponPickup", _name);
        return nullptr;
    }
    // Guarantees a record, so the setters can use p->weapon without a null check.
    if (!pickup->weapon) pickup->weapon = std::make_shared<Weapon>();
    return pickup;
}

float WeaponName::StatValue(std::size_t stat) const {
    if (stat < upgradeInfo.size()) return upgradeInfo[stat]._weigh;
    bv::Log::Warning("weapon '{}' has no stat {}", _name, stat);
    return 0.0f;
}

int WeaponName::SetDamage() {
    const int damage = TruncateToInt(StatValue(kDamage));
    if (WeaponPickup* p = Pickup()) {
        // A template may come without a blow; one is made so the damage has somewhere to go.
        if (!p->weapon->damageObject) p->weapon->damageObject = std::make_shared<DamageObject>();
        p->weapon->damageObject->damage = damage;
    }
    return damage;
}

float WeaponName::setDurability() {
    const float v = StatValue(kDurability);
    if (WeaponPickup* p = Pickup()) p->weapon->durability = v;
    return v;
}

float WeaponName::setSpawnRate() {
    const float v = StatValue(kSpawnRate);
    if (WeaponPickup* p = Pickup()) p->weapon->spawnRate = v;
    return v;
}

bool WeaponName::setUnlock() {
    if (WeaponPickup* p = Pickup()) p->weapon->isUnlock = _isUnlock;
    return _isUnlock;
}

void WeaponName::PushStat(std::size_t stat) {
    switch (stat) {
        case kDamage:
            SetDamage();
            break;
        case kDurability:
            setDurability();
            break;
        case kSpawnRate:
            setSpawnRate();
            break;
        // Entries past the third have no counterpart in the pickup and are ignored.
        default:
            break;
    }
}

// Changes only this entry; the template follows when setUnlock runs.
bool WeaponName::RefreshUnlock() { return _isUnlock = SavedUnlock(_name, _price); }

void WeaponName::LoadSavedStats() {
    for (std::size_t i = 0; i < upgradeInfo.size(); ++i) {
        // Load before push, or the template would receive the old value.
        LoadSavedStat(upgradeInfo[i].Stat(), _name);
        PushStat(i);
    }
    setUnlock();
}

void WeaponName::StoreMaxWeighs() {
    for (auto& s : upgradeInfo) StoreMaxWeigh(s.Stat(), _name);
}

UpgradeOutcome WeaponName::Upgrade(std::size_t stat, int balance) {
    if (stat >= upgradeInfo.size()) {
        bv::Log::Warning("weapon '{}' has no stat {}", _name, stat);
        return {};
    }
    UpgradeOutcome out = UpgradeStat(upgradeInfo[stat].Stat(), _name, balance);
    // A refused upgrade leaves the template untouched.
    if (out.bought) PushStat(stat);
    return out;
}

}  // namespace Brawlvane
