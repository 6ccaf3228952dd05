#pragma once
// What the catalogue's stat records share: stat values kept to 2 decimals, the value at the last upgrade,
// the upgrade price schedule and the one upgrade step, with the save keys it reads and writes.
#include <string>
#include <string_view>

namespace Brawlvane {

/// x to 2 decimal places, halves to even, worked in double precision (1.125 -> 1.12, 1.375 -> 1.38).
float RoundStat(float x);

/// Coins added to a stat's upgrade price at each price step.
inline constexpr int kUpgradePriceStep = 5;
/// The price rises before every fifth upgrade (the 1st, 6th, 11th, ...).
inline constexpr int kUpgradesPerPriceStep = 5;

/// What one upgrade press did.
struct UpgradeOutcome {
    bool bought = false;
    /// Coins to take from the balance; 0 when nothing was bought.
    int charged = 0;
    /// The stat's value after the press.
    float value = 0.0f;
};

/// A view of one stat record's fields (heroes and weapons name and order them differently).
struct StatFields {
    const std::string& name;
    int& count;
    int maxCount;
    int& price;
    float& weigh;
    float& maxWeigh;
    float valueNext;
    bool& isFirse;
};

/// What the next upgrade of a stat with that many upgrades and saved price charges: the saved price,
/// raised by a step before every fifth upgrade. The menu shows this, so the price shown is the price taken.
int PriceToCharge(int count, int savedPrice);

/// weigh + valueNext * maxCount in single precision, to 2 decimals; stored in maxWeigh and returned.
float ComputeMaxWeigh(StatFields s);
/// One upgrade of stat s of owner with a coin balance: charges the price (raised by 5 before every fifth
/// upgrade), adds valueNext, and saves "IsFirst", "Weigh", "CountUpgade" and a raised "PriceUpgade".
/// Nothing changes when the balance does not cover the price to be charged or no upgrade is left.
UpgradeOutcome UpgradeStat(StatFields s, std::string_view owner, int balance);
/// The menu's refresh of one stat: once upgraded, the saved count, price, maximum and value replace
/// the scene's.
void LoadSavedStat(StatFields s, std::string_view owner);
/// Saves the stat's maximum under "MaxWeigh" + owner + stat while upgrades remain.
void StoreMaxWeigh(StatFields s, std::string_view owner);

/// The unlock rule: price 0 is always unlocked; otherwise the flag saved under the item's name.
bool SavedUnlock(std::string_view name, int price);

}  // namespace Brawlvane
