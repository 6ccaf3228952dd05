#pragma once
// The component placed on every enemy: the body of EnemyActions plus the decision loop. It notices the
// player, classifies the distance, walks as its tactic says, attacks at its interval, and handles death.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "game/GameMessages.h"
#include "world/EnemyActions.h"

namespace Brawlvane {

class AreaFence;

class EnemyAI : public EnemyActions {
public:
    /// The decision loop runs only while set (scene data turns it on).
    bool enableAI = false;
    /// Dropped on death by the wave controller.
    bv::Template spawnItem;
    /// When > 0, the durability given to a dropped weapon.
    int owerWriteTimeToUse = 0;
    /// Hidden coin pickups, dropped by the wave controller on death.
    std::vector<bv::Ref<bv::SceneObject>> oranges;
    /// -1 in scene data: this enemy drops no coins.
    int orangeCount = 0;
    std::vector<UNITSTATE> ActiveAIStates = {UNITSTATE::IDLE, UNITSTATE::WALK};
    /// An engaged enemy that finds another engaged one between it and the hero, and nobody at the hero's
    /// other side, walks around the hero (wide in depth) to strike from there.
    bool canFlank = false;
    /// How far out in depth the walk around the hero swings.
    float flankDetour = 1.4f;
    /// Walking around the hero now, toward flankSide (+1: the hero's larger-x side).
    bool flanking = false;
    int flankSide = 0;

    static void Messages(bv::MessageTable<EnemyAI>& m) {
        DeclareMessages(m);
        m.on(GameMessage::Death, &EnemyAI::Death);
        m.on("SetZSpread", &EnemyAI::SetZSpread);
    }

    void Fields(bv::FieldVisitor& f) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void SetEnemyTactic(ENEMYTACTIC tactic) { enemyTactic = tactic; }
    void OnHeroDeath() override {
        aiBeforeHeroDeath_ = enableAI;
        enableAI = false;
    }
    void OnHeroRevived() override { enableAI = aiBeforeHeroDeath_; }

    /// Public for tests and tools; the loop calls it every frame.
    RANGE GetDistanceToTarget();
    void SetZSpread();
    void Death();

private:
    bool aiBeforeHeroDeath_ = false;
    void AI();
    /// The side of the hero (+1: larger x) this enemy should fight from when it flanks, 0 when it should not.
    int FlankSide();
    /// One step of the walk around the hero toward `side`; false once it stands on that side.
    bool WalkAround(int side);
    /// The walk a tactic asks for; `attackRange` is the variant used while a cliff blocks the attack.
    void WalkForTactic(bool attackRange);
    bv::Ref<AreaFence> fence_;
};

}  // namespace Brawlvane
