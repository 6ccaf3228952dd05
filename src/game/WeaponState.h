#pragma once
// A weapon of the menu's catalogue: name, price, unlock state, the pickup template the levels drop, and
// three upgradeable stats (damage, durability, spawn rate) written straight into that template.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "game/Catalogue.h"
#include "game/UpgradeInfo.h"

namespace Brawlvane {

class WeaponPickup;

struct WeaponName {
    enum : std::size_t { kDamage = 0, kDurability = 1, kSpawnRate = 2, kStatCount = 3 };
    /// Shown with a "%" behind its value.
    static constexpr const char* kSpawnRateStat = "SpawnRate";

    /// Display name; save key of the unlock flag; owner part of the stat keys.
    std::string _name;
    /// -1: shown, not handled further.
    int _id = 0;
    /// 0: always unlocked.
    int _price = 0;
    bool _isUnlock = false;
    /// The pickup the levels create; the four pushes below write into this prototype.
    bv::Template weaponPickup;
    /// The menu's model of the weapon.
    bv::Template _prefabObj;
    /// Exactly three: damage, durability, spawn rate.
    std::vector<WeaponUpgradeInfo> upgradeInfo;

    /// Pickup weapon's damage = stat 0 truncated toward zero; returned.
    int SetDamage();
    /// Pickup weapon's durability = stat 1; returned.
    float setDurability();
    /// Pickup weapon's drop weight = stat 2; returned.
    float setSpawnRate();
    /// Pickup weapon's unlock flag = _isUnlock; returned.
    bool setUnlock();
    /// The pickup template's component, or null (logged).
    WeaponPickup* Pickup() const;

    /// The unlock rule, stored in _isUnlock.
    bool RefreshUnlock();
    /// Saved values replace the scene's for every stat upgraded before, then all three stats and the
    /// unlock flag are pushed into the pickup.
    void LoadSavedStats();
    void StoreMaxWeighs();
    /// One upgrade of stat index with a coin balance, pushed into the pickup when bought.
    UpgradeOutcome Upgrade(std::size_t stat, int balance);
    /// Pushes stat index (0, 1 or 2) into the pickup.
    void PushStat(std::size_t stat);

    void Fields(bv::FieldVisitor& f) {
        f("_name", _name)("_id", _id)("_price", _price)("_isUnlock", _isUnlock)("weaponPickup", weaponPickup)(
            "_prefabObj", _prefabObj)("upgradeInfo", upgradeInfo);
    }

private:
    float StatValue(std::size_t stat) const;
};

/// Sits on each weapon model of the menu.
class WeaponState : public bv::Behaviour {
public:
    WeaponName weaponName;
    void Fields(bv::FieldVisitor& f) override { f("weaponName", weaponName); }
};

}  // namespace Brawlvane
