#pragma once
// The chances a container gives each of its items, computed from the same weights its draw uses, so the
// debug overlay can list them.
#include <string>
#include <vector>

namespace Brawlvane {

struct LootChance {
    std::string item;
    float percent = 0.0f;
};

/// Adds p percent to the item's line (a new line for an item not listed yet).
inline void AddChance(std::vector<LootChance>& odds, const std::string& item, float p) {
    for (LootChance& c : odds)
        if (c.item == item) {
            c.percent += p;
            return;
        }
    odds.push_back({item, p});
}

class ILootOdds {
public:
    virtual ~ILootOdds() = default;
    /// Every item the next drop may give with its chance in percent (adding up to 100, or empty).
    virtual std::vector<LootChance> Odds() const = 0;
};

}  // namespace Brawlvane
