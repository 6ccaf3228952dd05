#include "world/PlayerSpawnPoint.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GlobalPlayerData.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(PlayerSpawnPoint);

void PlayerSpawnPoint::Awake() {
    const bv::Template& chosen =
        GlobalPlayerData::Player1Prefab ? GlobalPlayerData::Player1Prefab : defaultPlayerPrefab;
    if (!chosen) {
        bv::Log::Info("Please assign a default player prefab in the  playerSpawnPoint");
        return;
    }
    loadPlayer(chosen);
}

bv::SceneObject* PlayerSpawnPoint::loadPlayer(const bv::Template& playerPrefab) {
    if (!playerPrefab) return nullptr;
    // Placed on creation so its own start-up (body, camera search) already sees the spawn position.
    return bv::Instantiate(playerPrefab, transform()->position(),
                           playerPrefab.root()->transform()->rotation());
}

}  // namespace Brawlvane
