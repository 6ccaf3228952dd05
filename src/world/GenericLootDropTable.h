#pragma once
// A weighted loot table: each entry owns the range [from, to) of the total weight, and a draw in
// [0, total] returns the entry whose range strictly holds it. Weapon entries take their weight from the
// weapon's unlock flag and drop weight.
#include <vector>

#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Fields.h"
#include "world/LootWeaponOf.h"

namespace Brawlvane {

/// Items that are not templates carry no weapon.
template <typename T>
const ILootWeapon* LootWeaponOf(const T&) {
    return nullptr;
}

template <typename T>
struct GenericLootDropItem {
    T item{};
    bool isUnlock = false;
    float probabilityWeight = 0.0f;
    float probabilityPercent = 0.0f;
    float probabilityRangeFrom = 0.0f;
    float probabilityRangeTo = 0.0f;

    /// A weapon entry weighs its drop weight while unlocked and nothing while locked; others keep theirs.
    void LoadDataFrefabs() {
        if (const ILootWeapon* w = LootWeaponOf(item)) {
            isUnlock = w->LootUnlocked();
            probabilityWeight = isUnlock ? w->LootSpawnRate() : 0.0f;
        }
    }

    void Fields(bv::FieldVisitor& f) {
        f("item", item)("isUnlock", isUnlock)("probabilityWeight", probabilityWeight)(
            "probabilityPercent", probabilityPercent)("probabilityRangeFrom", probabilityRangeFrom)(
            "probabilityRangeTo", probabilityRangeTo);
    }
};

template <typename T, typename U>
struct GenericLootDropTable {
    std::vector<T> lootDropItems;
    float probabilityTotalWeight = 0.0f;

    void ValidateTable() {
        if (lootDropItems.empty()) return;
        float sum = 0.0f;
        for (T& e : lootDropItems) {
            e.LoadDataFrefabs();
            if (e.probabilityWeight < 0.0f) {
                bv::Log::Info("You can't have negative weight on an item. Reseting item's weight to 0.");
                e.probabilityWeight = 0.0f;
            } else {
                e.probabilityRangeFrom = sum;
                sum += e.probabilityWeight;
                e.probabilityRangeTo = sum;
            }
        }
        probabilityTotalWeight = sum;
        // An all-zero table shows 0 % everywhere rather than a division by zero.
        for (T& e : lootDropItems)
            e.probabilityPercent = sum > 0.0f ? e.probabilityWeight / sum * 100.0f : 0.0f;
    }

    /// The entry whose range strictly holds a draw in [0, total]; the first entry, with an error line,
    /// when none does. Null only for an empty table.
    const T* PickLootDropItem() const {
        if (lootDropItems.empty()) return nullptr;
        const float r = bv::Random::Range(0.0f, probabilityTotalWeight);
        for (const T& e : lootDropItems)
            if (e.probabilityRangeFrom < r && r < e.probabilityRangeTo) return &e;
        bv::Log::Error(
            "Item couldn't be picked... Be sure that all of your active loot drop tables have assigned at "
            "least one item!");
        return &lootDropItems.front();
    }

    void Fields(bv::FieldVisitor& f) {
        f("lootDropItems", lootDropItems)("probabilityTotalWeight", probabilityTotalWeight);
    }
};

/// The forms levels use: entries whose item is a spawn template.
struct GenericLootDropItemGameObject : GenericLootDropItem<bv::Template> {};
struct GenericLootDropTableGameObject : GenericLootDropTable<GenericLootDropItemGameObject, bv::Template> {};

}  // namespace Brawlvane
