/*
 * Picks the stat whose turn it is first and only then holds its price against the coins, so a
 * cheaper stat out of turn is not bought in its place.
 */
#include "app/UpgradeRule.h"

#include <string_view>

#include "game/Catalogue.h"

namespace Brawlvane {

int UpgradeCost(const CharacterUpgradeInfo& stat) {
    // A count of 0 also divides evenly, so the very first upgrade already carries the raise.
    const bool raise = stat._coutUpgrade % kUpgradesPerPriceStep == 0;
    return raise ? stat._priceUpgrade + kUpgradePriceStep : stat._priceUpgrade;
}

int ChooseUpgrade(const std::vector<CharacterUpgradeInfo>& stats, int coins) {
    int next = -1;
    for (std::string_view wanted : kUpgradedStats)
        for (int i = 0; i < static_cast<int>(stats.size()); ++i) {
            const CharacterUpgradeInfo& s = stats[static_cast<std::size_t>(i)];
            if (s._name != wanted || s._coutUpgrade >= s.maxUpgrade) continue;
            // Strictly fewer only: a tie keeps the stat named first.
            if (next < 0 || s._coutUpgrade < stats[static_cast<std::size_t>(next)]._coutUpgrade) next = i;
        }
    return next >= 0 && UpgradeCost(stats[static_cast<std::size_t>(next)]) <= coins ? next : -1;
}

}  // namespace Brawlvane
