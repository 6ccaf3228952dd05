/*
 * Weighs a crate's loot list and draws from it. Start must run LoadWeights before
 * CalculateWeightsAndIndices, which turns the single chances into running totals. Drop then asks
 * PickEntry for an index and throws that entry's item out at the crate's position, while Odds
 * reports the same weights as percentages.
 */
#include "world/BreakableObject.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/LootWeaponOf.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(BreakableObject);

void BreakableObject::Fields(bv::FieldVisitor& f) {
    f("hitSFX", hitSFX)("destroyOnHit", destroyOnHit)("itemTab", itemTab)("isOneHit", isOneHit)(
        "direction", direction)("accumulatedWeight", accumulatedWeight)("nonZeroChancesIndices",
                                                                        nonZeroChancesIndices);
}

void BreakableObject::Start() {
    JoinDestroyableLayer();
    LoadWeights();
    CalculateWeightsAndIndices();
}

void BreakableObject::Update() {
    // Debug: every crate drops again, without opening or going away.
    if (bv::Input::GetKeyDown(bv::KeyCode::H)) Drop();
}

void BreakableObject::LoadWeights() {
    for (ItemTab& e : itemTab) {
        const EntryWeight w = WeighEntry(e.spawnItem, kOtherItemChance);
        e.isSpawn = w.inDraw;
        e.Chance = w.weight;
    }
}

// Chances of 50, 0 and 30 give running totals of 50, 50 and 80. Clearing the sum and the index
// list first lets this run again without counting entries twice.
void BreakableObject::CalculateWeightsAndIndices() {
    accumulatedWeight = 0.0;
    nonZeroChancesIndices.clear();
    for (size_t i = 0; i < itemTab.size(); ++i) {
        ItemTab& e = itemTab[i];
        if (!e.isSpawn) continue;
        accumulatedWeight += e.Chance;
        e._weight = accumulatedWeight;
        e.Index = static_cast<int>(i);
        if (e.Chance > 0.0f) nonZeroChancesIndices.push_back(static_cast<int>(i));
    }
}

int BreakableObject::GetRandomPieceIndex() {
    // With totals 50, 50 and 80, a draw of 60 passes the first two entries and returns index 2.
    const double r = rand.NextDouble() * accumulatedWeight;
    for (size_t i = 0; i < itemTab.size(); ++i) {
        if (itemTab[i]._weight >= r) {
            bv::Log::Debug("{}: itemTab[i]._weight >= r ==>>> {} >= {}", i, itemTab[i]._weight, r);
            return static_cast<int>(i);
        }
    }
    bv::Log::Debug("00000");
    return 0;
}

int BreakableObject::PickEntry() {
    int i = GetRandomPieceIndex();
    // A draw of exactly 0 can stop at a leading entry of weight 0, which this swaps for one that
    // has a chance. If no entry has one, the index stays as it was.
    if (i < static_cast<int>(itemTab.size()) && itemTab[i].Chance == 0.0f && !nonZeroChancesIndices.empty())
        i = nonZeroChancesIndices[rand.Range(0, static_cast<int>(nonZeroChancesIndices.size()))];
    return i;
}

void BreakableObject::Drop() {
    if (itemTab.empty()) return;
    const int i = PickEntry();
    if (i < static_cast<int>(itemTab.size())) ThrowOut(itemTab[i].spawnItem, transform()->position());
}

std::vector<LootChance> BreakableObject::Odds() const {
    std::vector<LootChance> out;
    if (itemTab.empty()) return out;
    if (accumulatedWeight <= 0.0) {
        out.push_back({itemTab[0].name, 100.0f});  // every draw falls back to the first entry
        return out;
    }
    // Chances of 50 and 30 are reported as 62.5 and 37.5 percent.
    for (const ItemTab& e : itemTab)
        if (e.isSpawn) out.push_back({e.name, static_cast<float>(e.Chance / accumulatedWeight * 100.0)});
    return out;
}

}  // namespace Brawlvane
