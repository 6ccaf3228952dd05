// The one-button strategies a player might try instead of fighting, played to measure that none of them
// carries a level: each is one short rule that decides every frame.
#include <cmath>
#include <random>

#include "app/Autoplay.h"
#include "app/BotSight.h"
#include "engine/base/Time.h"
#include "world/EnemyAI.h"

namespace Brawlvane {

namespace {
constexpr float kMashInterval = 0.12f;  // a quick thumb: some eight presses a second
constexpr float kTurtleNear = 2.0f;     // an enemy this near (x) has the turtle stop and guard
constexpr float kTurtleDepth = 0.8f;
constexpr float kTurtlePunchEvery = 1.2f;  // about once in this many seconds, with a little spread
}  // namespace

bool AutoplayBot::HoldGuard(Sight&) {
    // The guard held from the start to the end: the hero never moves or strikes.
    intent_ = BotIntent::Guard;
    Hold(defend_);
    return true;
}

bool AutoplayBot::Mash(Sight& s) {
    // Right held all the way, punch and kick pressed in turn, whatever happens.
    intent_ = BotIntent::Attack;
    Hold(right_);
    if (s.now >= nextTap_) {
        Tap(mashKick_ ? kick_ : punch_);
        mashKick_ = !mashKick_;
        nextTap_ = s.now + kMashInterval;
    }
    return true;
}

bool AutoplayBot::Turtle(Sight& s) {
    // On along the street until someone is near, then behind the guard facing him, letting it down for
    // one punch now and then.
    const EnemyAI* near = nullptr;
    float nearest = kTurtleNear;
    for (const EnemyAI* e : s.enemies) {
        const bv::Vector3 p = e->transform()->position();
        const float adx = std::abs(p.x - s.h.position.x);
        if (adx < nearest && std::abs(p.z - s.h.position.z) < kTurtleDepth) nearest = adx, near = e;
    }
    if (!near) {
        intent_ = BotIntent::WalkOn;
        Hold(right_);
        return true;
    }
    const float dx = near->transform()->position().x - s.h.position.x;
    const bool facing = (dx > 0.0f) == (s.h.facing > 0.0f);
    if (turtlePunchAt_ <= 0.0f) turtlePunchAt_ = s.now + kTurtlePunchEvery;
    if (s.now >= turtlePunchAt_ && facing) {
        intent_ = BotIntent::Attack;
        Tap(punch_);
        turtlePunchAt_ =
            s.now + kTurtlePunchEvery * std::uniform_real_distribution<float>(0.75f, 1.25f)(rng_);
        return true;
    }
    intent_ = BotIntent::Guard;
    if (!facing) Face(dx);
    Hold(defend_);
    return true;
}

}  // namespace Brawlvane
