#pragma once
// What a loot table needs to know of the weapon an entry's template would drop. The weapon pickup
// answers it, so crates and chests can weigh weapons without knowing the hero's side.
namespace Brawlvane {

class ILootWeapon {
public:
    virtual ~ILootWeapon() = default;
    /// The player has this weapon; locked weapons stay out of the draw.
    virtual bool LootUnlocked() const = 0;
    /// The weapon's drop weight.
    virtual float LootSpawnRate() const = 0;
};

}  // namespace Brawlvane
