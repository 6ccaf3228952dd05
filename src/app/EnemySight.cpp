#include "app/EnemySight.h"

#include <algorithm>

#include "world/EnemyAI.h"

namespace Brawlvane {

namespace {
// Enemies gone from the scene are dropped from memory every so many looks.
constexpr int kPruneEvery = 600;
const EnemySight::Seen kUnknown{};
}  // namespace

EnemySight::EnemySight(float reactionSeconds, unsigned seed)
    : reaction_(std::max(0.0f, reactionSeconds)), rng_(seed ^ 0x7e5c7105u) {}

bool EnemySight::Same(const Seen& a, const Seen& b) {
    return a.state == b.state && a.attackTime == b.attackTime && a.attack == b.attack;
}

float EnemySight::Delay() {
    // Drawn only for a human-paced bot, so the expert bot's run is the one it always was.
    if (reaction_ <= 0.0f) return 0.0f;
    return reaction_ + std::uniform_real_distribution<float>(0.0f, kJitterShare * reaction_)(rng_);
}

const EnemySight::Seen& EnemySight::Look(const EnemyAI& enemy, float now) {
    if (++looks_ % kPruneEvery == 0)
        std::erase_if(known_, [](const Known& k) { return !k.life || !k.life->alive; });
    auto it = std::find_if(known_.begin(), known_.end(),
                           [&enemy](const Known& k) { return k.enemy == &enemy && k.life && k.life->alive; });
    const bool first = it == known_.end();
    if (first) {
        // Stale entries of a freed enemy whose address came back are replaced, not matched.
        std::erase_if(known_, [&enemy](const Known& k) { return k.enemy == &enemy; });
        it = known_.insert(known_.end(), Known{&enemy, enemy.life(), {}, {}, {}});
    }
    Known& k = *it;
    const Seen present{enemy.enemyState, enemy.lastAttackTime, enemy.lastAttack};
    // Someone coming into view is taken in like any change: what he is doing shows after the delay.
    if (first || !Same(present, k.now)) {
        k.now = present;
        // Changes register in the order they happened, however the jitter falls.
        const float after = k.pending.empty() ? now : k.pending.back().visibleAt;
        k.pending.push_back({present, std::max(after, now + Delay())});
    }
    auto due = k.pending.begin();
    while (due != k.pending.end() && due->visibleAt <= now) k.seen = (due++)->value;
    k.pending.erase(k.pending.begin(), due);
    return k.seen;
}

const EnemySight::Seen& EnemySight::Of(const EnemyAI* enemy) const {
    for (const Known& k : known_)
        if (k.enemy == enemy && k.life && k.life->alive) return k.seen;
    return kUnknown;
}

}  // namespace Brawlvane
