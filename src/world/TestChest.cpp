/*
 * Draws an item from a weighted table, with lootItem as the fallback list. LoadWeights caches the
 * entry weights and their sum in totalChane; both the draw and Odds work from those cached
 * numbers, so a weight that changes later has no effect until LoadWeights runs again. Odds mirrors
 * the branches of the draw and must be changed together with them.
 */
#include "world/TestChest.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/LootWeaponOf.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(TestChest);

void TestChest::Fields(bv::FieldVisitor& f) {
    f("lootItem", lootItem)("lootTab", lootTab)("direction", direction)("totalChane", totalChane)("isOneHit",
                                                                                                  isOneHit);
}

void TestChest::Start() {
    JoinDestroyableLayer();
    LoadWeights();
}

void TestChest::Update() {
    // Debug: the chest draws again, without opening or going away.
    if (bv::Input::GetKeyDown(bv::KeyCode::H)) LoadLootItemData();
}

void TestChest::LoadWeights() {
    totalChane = 0.0f;
    for (LootTab& e : lootTab) {
        const EntryWeight w = WeighEntry(e.itemLoot, kOtherItemChance);
        e.isUnLock = w.inDraw;
        e.chane = w.weight;
        if (e.isUnLock) totalChane += e.chane;
    }
}

void TestChest::LoadLootItemData() {
    if (totalChane <= 0.0f) {
        // Picks index 0 or 1 whatever the list's size, so with a single fallback item about half
        // of these draws give nothing.
        const int i = bv::Random::Range(0, 2);
        if (i < static_cast<int>(lootItem.size())) SpawnItem(lootItem[i]);
        bv::Log::Debug("????");
        return;
    }
    RandomeLoot();
}

void TestChest::RandomeLoot() {
    const int a = bv::Random::Range(0, kRestartRoll + 1);
    if (totalChane < static_cast<float>(a)) {
        if (!lootItem.empty()) SpawnItem(lootItem[0]);
        bv::Log::Error("Restart randome:{}", a);
        return;
    }
    float r = bv::Random::Range(0.0f, totalChane);
    for (const LootTab& e : lootTab) {
        // With weights 30 and 50, a draw of 45 passes the first entry, becomes 15 and lands in the
        // second.
        if (r <= e.chane) {
            SpawnItem(e.itemLoot);
            return;
        }
        r -= e.chane;
        bv::Log::Debug("next item:{}", r);
    }
}

void TestChest::SpawnItem(const bv::Template& item) { ThrowOut(item, transform()->position()); }

std::vector<LootChance> TestChest::Odds() const {
    std::vector<LootChance> out;
    auto fallback = [&](size_t i, float p) {
        if (i < lootItem.size() && p > 0.0f) AddChance(out, lootItem[i].name(), p);
    };
    if (totalChane <= 0.0f) {
        fallback(0, 50.0f);
        fallback(1, 50.0f);
        return out;
    }
    // Rolls in 0..100 above the total restart to the first fallback item.
    const float above = totalChane >= kRestartRoll ? 0.0f : kRestartRoll - std::floor(totalChane);
    // With a total of 60, the rolls 61 to 100 restart: 40 of 101 possible rolls, or about 39.6
    // percent.
    const float restart = above / (kRestartRoll + 1) * 100.0f;
    fallback(0, restart);
    // The walk: entry i owns [before, before + chane] of the draw in [0, totalChane].
    float before = 0.0f;
    for (const LootTab& e : lootTab) {
        // Clamped to the total because the draw never goes beyond it; an entry lying past that
        // point gets an empty interval and no line.
        const float lo = std::min(before, totalChane), hi = std::clamp(before + e.chane, lo, totalChane);
        // The table shares what the restart leaves over. For weights 30 and 50 the restart takes
        // about 19.8 percent, so the first entry gets 80.2 * 30 / 80, about 30.1. AddChance merges
        // this with the fallback's share when both name the same item.
        if (hi > lo) AddChance(out, e.itemLoot.name(), (100.0f - restart) * (hi - lo) / totalChane);
        before += e.chane;
    }
    return out;
}

}  // namespace Brawlvane
