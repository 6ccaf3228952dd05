// The campaign bot's rule for spending coins: health, punch and kick evenly, the least upgraded first,
// at what the menu will charge (the raised price at a price step), saving up when the next one costs more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UpgradeRule.h"

namespace {

using Brawlvane::CharacterUpgradeInfo;

CharacterUpgradeInfo Stat(const std::string& name, int bought, int price, int max = 15) {
    CharacterUpgradeInfo s;
    s._name = name;
    s._coutUpgrade = bought;
    s._priceUpgrade = price;
    s.maxUpgrade = max;
    return s;
}

TEST(UpgradeRule, TheLeastUpgradedOfHealthPunchAndKickWhileTheCoinsCoverIt) {
    struct Case {
        const char* name;
        std::vector<CharacterUpgradeInfo> stats;
        int coins;
        int chosen;  // index, or -1
    };
    // Speed and Reach first, as the hero's stats are ordered; they are never bought.
    const auto hero = [](int health, int punch, int kick, int price = 30) {
        return std::vector<CharacterUpgradeInfo>{Stat("Speed", 0, 20), Stat("Reach", 0, 20),
                                                 Stat("Health", health, price), Stat("Punch", punch, price),
                                                 Stat("Kick", kick, price)};
    };
    const Case cases[] = {
        {"a fresh hero: health first, at the price raised by the first step", hero(0, 0, 0, 25), 30, 2},
        {"the raised price not covered buys nothing", hero(0, 0, 0, 25), 29, -1},
        {"health ahead: punch next", hero(1, 0, 0), 100, 3},
        {"kick behind the others", hero(2, 2, 1), 100, 4},
        {"punch and kick level: punch, named first", hero(5, 4, 4), 30, 3},
        {"the one in turn is too dear: saved up, not spent on another",
         {Stat("Health", 1, 40), Stat("Punch", 1, 30), Stat("Kick", 1, 30)},
         35,
         -1},
        {"the sixth upgrade costs five more", hero(5, 5, 5, 30), 34, -1},
        {"a stat bought up is passed over", {Stat("Health", 15, 45, 15), Stat("Punch", 3, 30)}, 30, 1},
        {"nothing left to buy", {Stat("Health", 15, 45, 15), Stat("Speed", 0, 20)}, 1000, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Brawlvane::ChooseUpgrade(c.stats, c.coins), c.chosen) << c.name;
    }
}

}  // namespace
