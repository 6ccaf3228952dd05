/*
 * Looks weapons up by name and refreshes their pickup templates from saved data.
 */
#include "game/WeaponCatalogue.h"

#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_ASSET(WeaponCatalogue);

int WeaponCatalogue::IndexOf(std::string_view name) const {
    // With duplicate names the first one wins.
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i]._name == name) return static_cast<int>(i);
    return -1;
}

void WeaponCatalogue::PushAllIntoPickups() {
    for (WeaponName& w : weapons) {
        // Must come first: LoadSavedStats ends by copying _isUnlock into the template.
        w.RefreshUnlock();
        w.LoadSavedStats();
    }
}

}  // namespace Brawlvane
