#pragma once
// One upgradeable stat of a hero or a weapon: its name, upgrades done and allowed, price, value, value
// at the last upgrade, the step per upgrade and whether it was ever upgraded. Heroes and weapons keep
// the same record; their files only name the cap differently ("maxUpgrade", "_maxCountUpgade").
#include <string>

#include "engine/scene/Fields.h"
#include "game/Catalogue.h"

namespace Brawlvane {

template <const char* CapKey>
struct UpgradeInfo {
    std::string _name;
    int _coutUpgrade = 0;
    int maxUpgrade = 15;
    int _priceUpgrade = 0;
    float _weigh = 0.0f;
    float _maxWeigh = 0.0f;
    float valueNext = 0.0f;
    bool isFirse = false;

    /// _weigh + valueNext * maxUpgrade, to 2 decimals; stored in _maxWeigh.
    float MaxWeigh() { return ComputeMaxWeigh(Stat()); }
    /// The price rises by 5; returns the new price.
    int Price() { return _priceUpgrade += kUpgradePriceStep; }
    StatFields Stat() {
        return {_name, _coutUpgrade, maxUpgrade, _priceUpgrade, _weigh, _maxWeigh, valueNext, isFirse};
    }

    void Fields(bv::FieldVisitor& f) {
        f("_name", _name)("_coutUpgrade", _coutUpgrade)(CapKey, maxUpgrade)("_priceUpgrade", _priceUpgrade)(
            "_weigh", _weigh)("_maxWeigh", _maxWeigh)("valueNext", valueNext)("isFirse", isFirse);
    }
};

inline constexpr char kHeroUpgradeCapKey[] = "maxUpgrade";
inline constexpr char kWeaponUpgradeCapKey[] = "_maxCountUpgade";
using CharacterUpgradeInfo = UpgradeInfo<kHeroUpgradeCapKey>;
using WeaponUpgradeInfo = UpgradeInfo<kWeaponUpgradeCapKey>;

}  // namespace Brawlvane
