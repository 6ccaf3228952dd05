/*
 * On creation, validates the loot table and puts the chest on the destroyable layer; a drop then
 * picks one entry from that table and throws it out where the chest stands. The odds are read from
 * the same table.
 */
#include "world/TreasureChest.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(TreasureChest);

void TreasureChest::Fields(bv::FieldVisitor& f) {
    f("destroyOnHit", destroyOnHit)("lootDropTable", lootDropTable)("direction", direction)("isOneHit",
                                                                                            isOneHit);
}

void TreasureChest::Awake() {
    JoinDestroyableLayer();
    lootDropTable.ValidateTable();
}

void TreasureChest::Drop() {
    if (const auto* e = lootDropTable.PickLootDropItem()) ThrowOut(e->item, transform()->position());
}

std::vector<LootChance> TreasureChest::Odds() const {
    std::vector<LootChance> out;
    const auto& items = lootDropTable.lootDropItems;
    // Must come first: the zero-weight case below reads the front entry, which an empty table
    // lacks.
    if (items.empty()) return out;
    if (lootDropTable.probabilityTotalWeight <= 0.0f) {
        out.push_back({items.front().item.name(), 100.0f});  // the pick falls back to the first entry
        return out;
    }
    for (const auto& e : items) out.push_back({e.item.name(), e.probabilityPercent});
    return out;
}

}  // namespace Brawlvane
