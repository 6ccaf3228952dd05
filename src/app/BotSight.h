#pragma once
// The hero and the fight as the bot's rules see them each frame (shared by the rule files).
#include <vector>

#include "app/Autoplay.h"
#include "combat/PlayerCombat.h"
#include "combat/PlayerMovement.h"
#include "engine/math/Vector3.h"
#include "game/HealthSystem.h"
#include "game/ManaSystem.h"
#include "game/UnitState.h"
#include "world/AreaFence.h"

namespace Brawlvane {

class EnemyAI;

struct AutoplayBot::Hero {
    bv::SceneObject* object = nullptr;
    PlayerCombat* combat = nullptr;
    PlayerMovement* movement = nullptr;
    UnitState* state = nullptr;
    HealthSystem* health = nullptr;
    ManaSystem* mana = nullptr;
    bv::Vector3 position;
    UNITSTATE s = UNITSTATE::IDLE;
    float facing = -1.0f;  // world x sign the hero faces

    bool grounded() const { return !movement || (!movement->jumpInProgress && combat && combat->isGrounded); }
    bool free() const { return s == UNITSTATE::IDLE || s == UNITSTATE::WALK; }
    float hpShare() const {
        return health && health->MaxHp > 0
                   ? static_cast<float>(health->CurrentHp) / static_cast<float>(health->MaxHp)
                   : 1.0f;
    }
};

struct AutoplayBot::Sight {
    Hero h;
    float now = 0.0f;
    /// The stretch the hero can reach: nothing behind a closed wall is worth walking to.
    FenceSpan span;
    /// Live enemies within notice, from the enemy registry.
    std::vector<EnemyAI*> enemies;
    EnemyAI* target = nullptr;  // nearest standing enemy, depth weighted
    float best = 1e9f;
    EnemyAI* downed = nullptr;  // nearest one lying on the ground
    float bestDown = 1e9f;
    int near = 0;  // enemies within two metres

    bool Reachable(const bv::Vector3& p) const { return span.Contains(p.x); }
};

}  // namespace Brawlvane
