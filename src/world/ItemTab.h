#pragma once
// One entry of a crate's loot list.
#include <string>

#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

namespace Brawlvane {

struct ItemTab {
    std::string name;
    /// Takes part in the draw (set on the first frame).
    bool isSpawn = false;
    bv::Template spawnItem;
    /// Drop weight (overwritten on the first frame).
    float Chance = 100.0f;
    /// The entry's position, recorded by the weight pass.
    int Index = 0;
    /// Cumulative weight up to and including this entry; 0 for entries out of the draw.
    double _weight = 0.0;

    void Fields(bv::FieldVisitor& f) {
        f("name", name)("isSpawn", isSpawn)("spawnItem", spawnItem)("Chance", Chance)("Index", Index)(
            "_weight", _weight);
    }
};

}  // namespace Brawlvane
