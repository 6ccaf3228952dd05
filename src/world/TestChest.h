#pragma once
// The training ground's chest: a percentage walk over every entry, locked weapons included, with two
// fallback items for the draws that miss.
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "world/LootContainer.h"

namespace Brawlvane {

class TestChest : public LootContainer {
public:
    static constexpr float kOtherItemChance = 50.0f;
    static constexpr float kRemoveDelay = 0.2f;
    /// The first walk draws a whole number in [0, 100]: above totalChane the fallback drops.
    static constexpr int kRestartRoll = 100;

    struct LootTab {
        bv::Template itemLoot;
        bool isUnLock = false;
        /// Drop weight.
        float chane = 0.0f;

        void Fields(bv::FieldVisitor& f) { f("itemLoot", itemLoot)("isUnLock", isUnLock)("chane", chane); }
    };

    /// Fallback items.
    std::vector<bv::Template> lootItem;
    std::vector<LootTab> lootTab;
    float totalChane = 0.0f;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// Sets each entry's unlock flag and weight from its template and sums the unlocked ones.
    void LoadWeights();
    void LoadLootItemData();
    void RandomeLoot();
    void SpawnItem(const bv::Template& item);

    std::vector<LootChance> Odds() const override;

protected:
    Style style() const override { return {true, kRemoveDelay}; }
    void Drop() override { LoadLootItemData(); }
};

}  // namespace Brawlvane
