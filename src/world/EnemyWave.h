#pragma once
// One arena's enemies: the first line that waits behind the wall, the reinforcements sent while the first
// line is gone, and the bosses that come last. The lists hold the enemies still to be beaten.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace bv {
class FieldVisitor;
}

namespace Brawlvane {

struct EnemyWave {
    std::string WaveName = "Wave";
    /// The wall that closes this arena; a trigger that opens the next one once the wave is beaten.
    bv::Ref<bv::BoxCollider> AreaCollider;
    bv::Ref<bv::Transform> BossListHolder;
    std::vector<bv::Ref<bv::SceneObject>> BossList;
    bv::Ref<bv::Transform> EnemyListHolder;
    std::vector<bv::Ref<bv::SceneObject>> EnemyList;
    /// Upper bound (exclusive) of reinforcements tried per kill.
    int spawnMaxCount = 2;
    bv::Ref<bv::Transform> EnemySpawnListHolder;
    std::vector<bv::Ref<bv::SceneObject>> EnemySpawnList;
    std::vector<bv::Ref<bv::SceneObject>> EnemySpawnedList;

    void Fields(bv::FieldVisitor& f);

    bool IsEnemyListEmpty() const { return EnemyList.empty(); }
    /// No reinforcement waits and none that was sent is still alive.
    bool IsEnemySpawnListEmpty() const { return EnemySpawnList.empty() && EnemySpawnedList.empty(); }
    bool waveComplete() const { return EnemyList.empty() && IsEnemySpawnListEmpty() && BossList.empty(); }
    /// Takes g out of the first list that holds it.
    void RemoveEnemyFromWave(const bv::SceneObject* g);
};

}  // namespace Brawlvane
