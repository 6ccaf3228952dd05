/*
 * Loads the two catalogues at launch, applies the saved choices and upgrades to their entries and
 * passes the results on to the level. RunFirstOpen decides whether the weapons also go through
 * their first-open setup, and its answer steers the audio check as well.
 */
#include "menu/SavedProgress.h"

#include "engine/scene/Resources.h"
#include "game/CacheUtils.h"
#include "game/GlobalPlayerData.h"
#include "game/HeroCatalogue.h"
#include "game/WeaponCatalogue.h"
#include "menu/FirstOpen.h"
#include "menu/MenuRules.h"

namespace Brawlvane::SavedProgress {

namespace {

void HandOverHero(HeroCatalogue& catalogue) {
    if (catalogue.heroes.empty()) return;
    const int index =
        ClampSavedIndex(CacheUtils::GetInt(CacheUtils::KeyModelCharIndex),
                        static_cast<int>(catalogue.heroes.size()), CacheUtils::KeyModelCharIndex);
    PlayerName& hero = catalogue.heroes[static_cast<std::size_t>(index)];
    // A hero not bought (an edited store) is never handed over: the first, free one goes instead.
    PlayerName& chosen = hero.RefreshUnlock() ? hero : catalogue.heroes.front();
    // The saved stats must be loaded first, as the hand-over passes on what the hero holds then.
    chosen.LoadSavedStats();
    chosen.HandToLevel();
}

void HandOverWeapons(WeaponCatalogue& catalogue, bool firstOpen) {
    if (firstOpen)
        for (WeaponName& w : catalogue.weapons) {
            w.setUnlock();
            w.setSpawnRate();
            w.setDurability();
            w.SetDamage();
        }
    // Comes after the first-open setters, so the pickups receive the values those leave in the
    // records.
    catalogue.PushAllIntoPickups();
    if (catalogue.weapons.empty()) return;
    const int equipped =
        ClampSavedIndex(CacheUtils::GetInt(CacheUtils::KeyWeaponEquid),
                        static_cast<int>(catalogue.weapons.size()), CacheUtils::KeyWeaponEquid);
    const WeaponName& weapon = catalogue.weapons[static_cast<std::size_t>(equipped)];
    // A locked weapon is not handed over, and WeaponPrefab keeps what it held.
    if (weapon._isUnlock) GlobalPlayerData::WeaponPrefab = weapon.weaponPickup;
}

}  // namespace

bool AtLaunch() {
    auto* weapons = bv::Resources::Load<WeaponCatalogue>("WeaponCatalogue");
    // The callback runs only on a first open and the call below only on later ones, so the weapons
    // are handed over once per launch.
    const bool first = RunFirstOpen([weapons] {
        if (weapons) HandOverWeapons(*weapons, true);
    });
    CheckMenuAudio(first);
    if (weapons && !first) HandOverWeapons(*weapons, false);
    if (auto* heroes = bv::Resources::Load<HeroCatalogue>("HeroCatalogue")) HandOverHero(*heroes);
    return first;
}

}  // namespace Brawlvane::SavedProgress
