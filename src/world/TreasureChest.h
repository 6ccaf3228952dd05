#pragma once
// A chest: its loot table is validated when it is created, and the drop draws from it.
#include "world/GenericLootDropTable.h"
#include "world/LootContainer.h"

namespace Brawlvane {

class TreasureChest : public LootContainer {
public:
    static constexpr float kRemoveDelay = 1.0f;

    bool destroyOnHit = false;
    GenericLootDropTableGameObject lootDropTable;

    void Fields(bv::FieldVisitor& f) override;
    void Awake() override;

    std::vector<LootChance> Odds() const override;

protected:
    Style style() const override { return {false, destroyOnHit ? kRemoveDelay : -1.0f}; }
    void Drop() override;
};

}  // namespace Brawlvane
