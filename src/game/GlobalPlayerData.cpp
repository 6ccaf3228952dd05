/*
 * Puts the shared hero choice back to the same defaults that the header's initialisers give.
 */
#include "game/GlobalPlayerData.h"

namespace Brawlvane {

void GlobalPlayerData::Reset() {
    name = "";
    speed = 1.7f;
    hitrange = 1.0f;
    health = 25.0f;
    punch = 4.0f;
    kick = 5.0f;
    Player1Prefab = bv::Template();
    WeaponPrefab = bv::Template();
    PlayerHUDPortrait = nullptr;
}

}  // namespace Brawlvane
