/*
 * Lists an arena's fields for the visitor and strikes a dead enemy from the arena's lists. The
 * removal is what lets waveComplete turn true, since that asks for all four lists to be empty.
 */
#include "world/EnemyWave.h"

#include <algorithm>

#include "engine/scene/Fields.h"

namespace Brawlvane {

namespace {

/// Compared by identity: the enemy's object may already be on its way out when its death is announced.
bool RemoveFrom(std::vector<bv::Ref<bv::SceneObject>>& list, const bv::SceneObject* g) {
    auto it = std::find_if(list.begin(), list.end(),
                           [g](const bv::Ref<bv::SceneObject>& e) { return e.identity() == g; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void EnemyWave::Fields(bv::FieldVisitor& f) {
    f("WaveName", WaveName)("AreaCollider", AreaCollider)("BossListHolder", BossListHolder)(
        "BossList", BossList)("EnemyListHolder", EnemyListHolder)("EnemyList", EnemyList)(
        "spawnMaxCount", spawnMaxCount)("EnemySpawnListHolder", EnemySpawnListHolder)(
        "EnemySpawnList", EnemySpawnList)("EnemySpawnedList", EnemySpawnedList);
}

void EnemyWave::RemoveEnemyFromWave(const bv::SceneObject* g) {
    if (!g) return;
    // The search stops at the first hit, so g must stand in one list only; SendReinforcements
    // keeps to this by moving an entry rather than copying it.
    if (RemoveFrom(EnemyList, g)) return;
    if (RemoveFrom(EnemySpawnList, g)) return;
    if (RemoveFrom(EnemySpawnedList, g)) return;
    RemoveFrom(BossList, g);
}

}  // namespace Brawlvane
