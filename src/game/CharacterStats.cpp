/*
 * Applies the shared catalogue rules to one hero, with _name as the owner part of the save keys,
 * and copies the chosen hero into GlobalPlayerData. HandToLevel copies plain values, so an upgrade
 * bought afterwards reaches those globals only when it is called again.
 */
#include "game/CharacterStats.h"

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GlobalPlayerData.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(CharacterStats);

bool PlayerName::RefreshUnlock() { return _unlocked = SavedUnlock(_name, _price); }

void PlayerName::LoadSavedStats() {
    for (auto& s : upgradeInfos) LoadSavedStat(s.Stat(), _name);
}

void PlayerName::StoreMaxWeighs() {
    for (auto& s : upgradeInfos) StoreMaxWeigh(s.Stat(), _name);
}

UpgradeOutcome PlayerName::Upgrade(std::size_t stat, int balance) {
    // A bad index returns a default outcome, bought false and charged 0, so the caller takes no
    // coins.
    if (stat >= upgradeInfos.size()) {
        bv::Log::Warning("hero '{}' has no stat {}", _name, stat);
        return {};
    }
    return UpgradeStat(upgradeInfos[stat].Stat(), _name, balance);
}

void PlayerName::HandToLevel() const {
    GlobalPlayerData::name = _name;
    GlobalPlayerData::Player1Prefab = _prefabObj;
    GlobalPlayerData::PlayerHUDPortrait = _HUDPortraits;
    if (upgradeInfos.size() < kLevelStats)
        bv::Log::Warning("hero '{}' has {} stats of the {} the level needs; the rest keep their values",
                         _name, upgradeInfos.size(), static_cast<std::size_t>(kLevelStats));
    // The order must match the stat indexes kSpeed to kKick, because position alone pairs a stat
    // with its target.
    float* targets[kLevelStats] = {&GlobalPlayerData::speed, &GlobalPlayerData::hitrange,
                                   &GlobalPlayerData::health, &GlobalPlayerData::punch,
                                   &GlobalPlayerData::kick};
    for (std::size_t i = 0; i < kLevelStats && i < upgradeInfos.size(); ++i)
        *targets[i] = upgradeInfos[i]._weigh;
}

}  // namespace Brawlvane
