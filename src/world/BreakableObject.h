#pragma once
// A crate: its loot list is weighed once on the first frame (weapons by their unlock flag and drop
// weight, everything else at 50), and the drop picks an entry by cumulative weight.
#include <string>
#include <vector>

#include "engine/math/RandomStream.h"
#include "world/ItemTab.h"
#include "world/LootContainer.h"

namespace Brawlvane {

class BreakableObject : public LootContainer {
public:
    static constexpr float kOtherItemChance = 50.0f;
    static constexpr float kRemoveDelay = 1.0f;

    std::string hitSFX;  // kept for scene data; the shared hit sound plays instead
    bool destroyOnHit = false;
    std::vector<ItemTab> itemTab;
    double accumulatedWeight = 0.0;
    std::vector<int> nonZeroChancesIndices;
    /// Seeded from the engine's generator, so seeded runs and replays repeat.
    bv::RandomStream rand;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// Sets each entry's isSpawn and Chance from its template.
    void LoadWeights();
    void CalculateWeightsAndIndices();
    /// The first entry whose cumulative weight reaches a draw in [0, accumulatedWeight); 0 when none.
    int GetRandomPieceIndex();
    /// GetRandomPieceIndex, with an entry of chance 0 replaced by a uniform pick among the others.
    int PickEntry();

    std::vector<LootChance> Odds() const override;

protected:
    Style style() const override { return {false, destroyOnHit ? kRemoveDelay : -1.0f}; }
    void Drop() override;
};

}  // namespace Brawlvane
