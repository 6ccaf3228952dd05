#pragma once
// The registry of enemies for the whole run: who has started, who is still around, and which of them
// engage the hero. Entries are handles, so an enemy destroyed without dying (a scene left behind) reads
// as gone and is skipped.
#include <vector>

#include "engine/base/RunState.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/UnitRegistry.h"

namespace Brawlvane {

/// The level's wave controller answers how many enemies engage at once.
class IEnemyAttackLimit {
public:
    virtual ~IEnemyAttackLimit() = default;
    virtual int GetMaxAttackers() const = 0;
};

class EnemyManager {
public:
    /// Every enemy that has started, in registration order; an enemy leaves it when it dies. The list
    /// itself is the game layer's, so the hero can query it without knowing enemies.
    static inline std::vector<bv::Ref<bv::SceneObject>>& enemyList = UnitRegistry::enemies;
    /// Rebuilt on demand: the entries of enemyList that still exist and are active.
    static inline std::vector<bv::Ref<bv::SceneObject>> activeEnemies;

    /// Appends a starting enemy and returns its registration index. Entries whose objects are gone (a scene
    /// left behind) are dropped first, so indices and the depth spread start afresh in every scene.
    static int Register(bv::SceneObject* enemy);
    static void getActiveEnemies();
    /// The first MaxAttackers active enemies engage; the rest keep a medium distance.
    static void SetEnemyTactics();
    static void RemoveEnemyFromList(bv::SceneObject* g);
    /// Promotes a hit enemy to engage and sends the first other active enemy back.
    static void setAgressive(bv::SceneObject* enemy);
    static void DisableAllEnemyAIs();
    /// Stops every active enemy and forgets all entries.
    static void PlayerHasDied();

    /// Empties both lists (a fresh run, tests).
    static void Reset();

private:
    static int MaxEnemyAttacking();
};

inline const bv::RunStateReset kEnemyManagerRun{"EnemyManager", &EnemyManager::Reset};

}  // namespace Brawlvane
