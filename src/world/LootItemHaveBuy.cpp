/*
 * Drops one fixed item: the weapon held in GlobalPlayerData if there is one, otherwise the
 * lootItem from the scene data.
 */
#include "world/LootItemHaveBuy.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GlobalPlayerData.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(LootItemHaveBuy);

void LootItemHaveBuy::Fields(bv::FieldVisitor& f) {
    f("lootItem", lootItem)("direction", direction)("isOneHit", isOneHit);
}

void LootItemHaveBuy::Start() {
    JoinDestroyableLayer();
    if (GlobalPlayerData::WeaponPrefab) lootItem = GlobalPlayerData::WeaponPrefab;
}

void LootItemHaveBuy::SpawnItem(const bv::Template& item) {
    ThrowOut(item, transform()->position() + bv::Vector3(0.0f, kThrowHeight, 0.0f));
}

std::vector<LootChance> LootItemHaveBuy::Odds() const {
    // Drop throws this same field, so an empty template means no odds and no item.
    if (!lootItem) return {};
    return {{lootItem.name(), 100.0f}};
}

}  // namespace Brawlvane
