#pragma once
// The weapons the game offers, in their fixed order (the menu's carousel, the equipped index and prize
// wheel gifts count in it), each with its price, its stats and the pickup template the levels drop.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/scene/Asset.h"
#include "game/WeaponState.h"

namespace Brawlvane {

class WeaponCatalogue : public bv::Asset {
public:
    std::vector<WeaponName> weapons;

    void Fields(bv::FieldVisitor& f) override { f("weapons", weapons); }

    /// The weapon's place in the order, or -1.
    int IndexOf(std::string_view name) const;
    /// Unlock state and saved stats of every weapon written into its pickup template.
    void PushAllIntoPickups();
};

}  // namespace Brawlvane
