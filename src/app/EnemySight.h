#pragma once
/// What the bot knows of what each enemy is doing, as a person sees it: a change (an attack starting, a
/// fall, getting up, the attack's end) reaches the bot a reaction time after it happened, with a little
/// jitter drawn from the run's seed, and never sooner. Positions are not delayed: a player follows moving
/// enemies with the eye and leads them; it is the start of a new move that takes a moment to register.
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Ref.h"
#include "game/UnitModel.h"

namespace Brawlvane {

class EnemyAI;

class EnemySight {
public:
    /// One enemy's doing as the bot sees it.
    struct Seen {
        UNITSTATE state = UNITSTATE::IDLE;
        /// Game time the enemy's last attack started; an attack is new to the bot when this changes.
        float attackTime = -1.0f;
        std::shared_ptr<DamageObject> attack;
    };

    /// reactionSeconds 0 sees everything on the frame it happens (the expert bot).
    EnemySight(float reactionSeconds, unsigned seed);

    /// Takes in what the enemy does now and returns what the bot sees of it; called once a frame for
    /// every live enemy, so that no change slips by unseen.
    const Seen& Look(const EnemyAI& enemy, float now);
    /// What Look last returned for the enemy (a neutral sight for one not looked at yet).
    const Seen& Of(const EnemyAI* enemy) const;
    /// A new scene: nobody known.
    void Forget() { known_.clear(); }

    float reaction() const { return reaction_; }
    /// Share of the reaction time a delay may add at most.
    static constexpr float kJitterShare = 0.2f;

private:
    struct Pending {
        Seen value;
        float visibleAt = 0.0f;
    };
    struct Known {
        const EnemyAI* enemy = nullptr;
        std::shared_ptr<bv::LifeToken> life;
        Seen now;   // the enemy as it is (last look)
        Seen seen;  // as the bot sees it
        std::vector<Pending> pending;
    };
    static bool Same(const Seen& a, const Seen& b);
    float Delay();

    float reaction_;
    std::mt19937 rng_;
    std::vector<Known> known_;
    int looks_ = 0;
};

}  // namespace Brawlvane
