#pragma once
/// The campaign bot's way of spending coins in the menu, a rule a player would follow: after a won level,
/// upgrade the hero's health, punch and kick evenly, the one with the fewest upgrades first (ties in that
/// order), one press after the other while the coins cover the next one; what they do not cover is saved
/// for the next visit. Speed and reach are left as they are, and no other hero or weapon is bought.
#include <vector>

#include "game/CharacterStats.h"

namespace Brawlvane {

/// The stats the rule buys, by name, in the order that breaks a tie.
inline constexpr const char* kUpgradedStats[] = {"Health", "Punch", "Kick"};

/// Coins the next upgrade of the stat takes: its price, raised at every price step.
int UpgradeCost(const CharacterUpgradeInfo& stat);
/// Index into the hero's stats of the upgrade to buy with coins, or -1 when the rule buys nothing (the
/// next one in turn costs more, or every one is bought up).
int ChooseUpgrade(const std::vector<CharacterUpgradeInfo>& stats, int coins);

}  // namespace Brawlvane
