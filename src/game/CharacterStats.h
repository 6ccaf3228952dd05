#pragma once
// A hero of the menu's catalogue: name, price, unlock state, the template the level spawns and the
// upgradeable stats whose first five become the level's speed, hit range, health, punch and kick.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "game/Catalogue.h"
#include "game/UpgradeInfo.h"

namespace Brawlvane {

struct PlayerName {
    /// Stat indexes handed to the level.
    enum : std::size_t { kSpeed = 0, kHitRange = 1, kHealth = 2, kPunch = 3, kKick = 4, kLevelStats = 5 };

    /// Display name; also the save key of the unlock flag and the owner part of the stat keys.
    std::string _name = "Player";
    /// -1: shown by the menu, never handed to the level.
    int _id = 0;
    /// 0: always unlocked.
    int _price = 0;
    bool _unlocked = false;
    bv::Sprite* _HUDPortraits = nullptr;
    bv::Template _prefabObj;
    std::vector<CharacterUpgradeInfo> upgradeInfos;

    /// The unlock rule, stored in _unlocked.
    bool RefreshUnlock();
    /// Saved values replace the scene's for every stat upgraded before.
    void LoadSavedStats();
    /// "MaxWeigh" of every stat with upgrades left, computed and saved.
    void StoreMaxWeighs();
    /// One upgrade of stat index with a coin balance; the caller takes `charged` from the balance.
    UpgradeOutcome Upgrade(std::size_t stat, int balance);
    /// The level's hero: name, the five stats, the template and the portrait.
    void HandToLevel() const;

    void Fields(bv::FieldVisitor& f) {
        f("_name", _name)("_id", _id)("_price", _price)("_unlocked", _unlocked)(
            "_HUDPortraits", _HUDPortraits)("_prefabObj", _prefabObj)("upgradeInfos", upgradeInfos);
    }
};

/// Sits on each hero model of the menu.
class CharacterStats : public bv::Behaviour {
public:
    PlayerName playerNames;
    void Fields(bv::FieldVisitor& f) override { f("playerNames", playerNames); }
};

}  // namespace Brawlvane
