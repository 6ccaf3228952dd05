#pragma once
// The weapon crate near a level's start: it gives the weapon the player equipped in the menu, so a
// bought weapon shows up in play.
#include "engine/scene/Template.h"
#include "world/LootContainer.h"

namespace Brawlvane {

class LootItemHaveBuy : public LootContainer {
public:
    static constexpr float kRemoveDelay = 0.2f;
    static constexpr float kThrowHeight = 0.8f;

    bv::Template lootItem;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;

    void SpawnItem(const bv::Template& item);

    std::vector<LootChance> Odds() const override;

protected:
    Style style() const override { return {true, kRemoveDelay}; }
    void Drop() override { SpawnItem(lootItem); }
};

}  // namespace Brawlvane
