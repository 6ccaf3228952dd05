/*
 * Keeps the list of registered enemies and shares out who attacks and who hangs back.
 * activeEnemies is a snapshot of enemyList, rebuilt on request, so it can hold entries that have
 * since been destroyed. Tactics follow the order of that snapshot and change when an enemy is
 * removed or one turns aggressive.
 */
#include "world/EnemyManager.h"

#include <algorithm>

#include "world/EnemyAI.h"

namespace Brawlvane {

namespace {

EnemyAI* AIOf(const bv::Ref<bv::SceneObject>& entry) {
    bv::SceneObject* o = entry.get();
    return o ? o->GetComponent<EnemyAI>() : nullptr;
}

}  // namespace

// Dead entries go first, so the returned index holds only until the list next shrinks.
int EnemyManager::Register(bv::SceneObject* enemy) {
    std::erase_if(enemyList, [](const bv::Ref<bv::SceneObject>& e) { return !e.get(); });
    enemyList.emplace_back(enemy);
    return static_cast<int>(enemyList.size()) - 1;
}

void EnemyManager::getActiveEnemies() {
    activeEnemies.clear();
    for (const auto& entry : enemyList)
        if (bv::SceneObject* o = entry.get(); o && !o->destroying() && o->activeInHierarchy())
            activeEnemies.push_back(entry);
}

// With a limit of 3 and five active enemies, entries 0 to 2 engage and entries 3 and 4 keep their
// distance.
void EnemyManager::SetEnemyTactics() {
    getActiveEnemies();
    for (size_t i = 0; i < activeEnemies.size(); ++i)
        if (EnemyAI* ai = AIOf(activeEnemies[i]))
            ai->SetEnemyTactic(static_cast<int>(i) < MaxEnemyAttacking() ? ENEMYTACTIC::ENGAGE
                                                                         : ENEMYTACTIC::KEEPMEDIUMDISTANCE);
}

void EnemyManager::RemoveEnemyFromList(bv::SceneObject* g) {
    // Compared by identity so an entry is found even when its object is already being torn down.
    auto it = std::find_if(enemyList.begin(), enemyList.end(),
                           [g](const bv::Ref<bv::SceneObject>& e) { return e.identity() == g && g; });
    if (it != enemyList.end()) enemyList.erase(it);
    SetEnemyTactics();
}

void EnemyManager::setAgressive(bv::SceneObject* enemy) {
    if (!enemy) return;
    if (auto* ai = enemy->GetComponent<EnemyAI>()) ai->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
    for (const auto& entry : activeEnemies) {
        // Skipped so that the enemy just set to engage is not the one sent back.
        if (entry.get() == enemy) continue;
        // The list is as last rebuilt: an entry destroyed since then is passed over.
        if (EnemyAI* other = AIOf(entry)) {
            other->SetEnemyTactic(ENEMYTACTIC::KEEPMEDIUMDISTANCE);
            return;
        }
    }
}

void EnemyManager::DisableAllEnemyAIs() {
    getActiveEnemies();
    for (const auto& entry : activeEnemies)
        if (EnemyAI* ai = AIOf(entry)) ai->enableAI = false;
}

// The AIs are disabled first, because that step rebuilds its snapshot from enemyList and would
// find nobody in a cleared list.
void EnemyManager::PlayerHasDied() {
    DisableAllEnemyAIs();
    enemyList.clear();
}

void EnemyManager::Reset() {
    enemyList.clear();
    activeEnemies.clear();
}

int EnemyManager::MaxEnemyAttacking() {
    if (bv::Engine::TryGet())
        if (auto* limit = bv::SceneObject::FindObjectOfType<IEnemyAttackLimit>())
            return limit->GetMaxAttackers();
    // Applies when there is no engine or no object sets a limit.
    return 3;
}

}  // namespace Brawlvane
