#pragma once
// The weapon a loot entry's template would drop, if it is a weapon pickup.
#include "engine/core/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/LootWeapon.h"

namespace Brawlvane {

inline const ILootWeapon* LootWeaponOf(const bv::Template& item) {
    return item ? item.root()->GetComponent<ILootWeapon>() : nullptr;
}

/// How a crate-style list weighs an entry.
struct EntryWeight {
    bool inDraw = true;
    float weight = 0.0f;
};

/// A weapon takes part while unlocked, at its drop weight; anything else always, at otherWeight.
inline EntryWeight WeighEntry(const bv::Template& item, float otherWeight) {
    if (const ILootWeapon* w = LootWeaponOf(item)) return {w->LootUnlocked(), w->LootSpawnRate()};
    return {true, otherWeight};
}

}  // namespace Brawlvane
