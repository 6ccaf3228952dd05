// The bot inside a level: what it sees each frame and the ordered rules it follows. The first rule that
// acts decides the frame; the order is the bot's priorities (stay safe, heal, arm, collect, fight, move on).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Autoplay.h"
#include "app/BotSight.h"
#include "combat/PlayerCombat.h"
#include "combat/PlayerMovement.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "game/HealthPickup.h"
#include "game/HealthSystem.h"
#include "game/ManaSystem.h"
#include "game/OrangePickup.h"
#include "game/UnitState.h"
#include "game/Weapon.h"
#include "game/WeaponPickup.h"
#include "world/AreaFence.h"
#include "world/EnemyAI.h"
#include "world/EnemyManager.h"
#include "world/LootContainer.h"

namespace Brawlvane {

namespace {

// Reach of the hero's blows, measured centre to centre along x: the attack boxes start a little in front
// of the hero and end a little over a metre out.
constexpr float kReachFar = 1.3f;
constexpr float kStandOff = 0.9f;  // where the bot stops in front of an enemy
constexpr float kTooClose = 0.15f;
constexpr float kDepthTolerance = 0.8f;
constexpr float kMissPatience = 2.5f;   // seconds of blows in reach that take no health off
constexpr float kOffLine = 0.45f;       // depth off the enemy's line where the blows start to pass him by
constexpr float kLineUpSeconds = 1.0f;  // the longest step onto his line
constexpr float kJumpKickNear = 1.8f;
constexpr float kJumpKickFar = 2.8f;
constexpr float kTapInterval = 0.12f;  // between attack presses, so queued combo steps register
constexpr float kGuardSeconds = 0.7f;  // longest guard, should the attack never end
constexpr float kStuckSeconds = 2.5f;
constexpr float kItemDetour = 8.0f;  // how far the bot walks for a weapon
constexpr float kHealthDetour = 16.0f;
constexpr float kCoinDetour = 4.0f;
constexpr float kCoinPatience = 3.5f;
constexpr float kHeroSpeed = 1.7f;  // metres a second on foot
constexpr float kCrateDetour = 7.0f;
constexpr float kCrateCalm =
    6.0f;  // no standing enemy this near (a thrower's reach) while the bot breaks a crate
constexpr float kLureAfter = 2.0f;  // seconds of approach without getting closer
constexpr float kLureSeconds = 4.0f;
constexpr float kHeavyWatch = 2.4f;     // how near a heavy move has to start to be answered
constexpr float kEvadeSeconds = 0.55f;  // stepping out of an unblockable blow
constexpr int kHeavyDamage = 6;
constexpr int kPickupLookEvery = 15;
constexpr float kPursuePatience = 6.0f;  // seconds on one item before it counts as out of reach
constexpr int kPursueGapFrames = 90;

const std::vector<UNITSTATE> kHelpless = {UNITSTATE::KNOCKDOWN, UNITSTATE::KNOCKDOWNGROUNDED,
                                          UNITSTATE::STANDUP, UNITSTATE::HIT, UNITSTATE::DEATH};

bool In(UNITSTATE s, const std::vector<UNITSTATE>& list) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

float Sign(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

bool Alive(const EnemyAI* e) {
    return e && !e->isDead && e->enemyState != UNITSTATE::DEATH && e->gameObject()->activeInHierarchy() &&
           !e->gameObject()->destroying();
}

bool Heavy(const DamageObject* d) {
    return d && (d->DefenceOverride || d->knockDown || d->damage >= kHeavyDamage);
}

template <typename T>
void Collect(std::vector<bv::Ref<bv::Component>>& out) {
    out.clear();
    for (T* c : bv::SceneObject::FindObjectsOfType<T>()) out.emplace_back(c);
}

}  // namespace

const std::vector<AutoplayBot::NamedRule>& AutoplayBot::Rules(BotStyle style) {
    static const std::vector<NamedRule> expert = {
        {"helpless", &AutoplayBot::WaitWhileHelpless},
        {"jump kick", &AutoplayBot::FinishJumpKick},
        {"guard", &AutoplayBot::KeepGuard},
        {"heavy move", &AutoplayBot::AnswerHeavyMove},
        {"health", &AutoplayBot::SeekHealth},
        {"weapon", &AutoplayBot::SeekWeapon},
        {"crate", &AutoplayBot::BreakCrate},
        {"coins", &AutoplayBot::SeekCoins},
        {"ground blow", &AutoplayBot::GroundBlow},
        {"walk on", &AutoplayBot::WalkOn},
        {"fight", &AutoplayBot::FightTarget},
    };
    static const std::vector<NamedRule> guard = {{"guard only", &AutoplayBot::HoldGuard}};
    static const std::vector<NamedRule> masher = {{"mash", &AutoplayBot::Mash}};
    static const std::vector<NamedRule> turtle = {{"helpless", &AutoplayBot::WaitWhileHelpless},
                                                  {"turtle", &AutoplayBot::Turtle}};
    static const std::vector<NamedRule>* const kByStyle[] = {&expert, &guard, &masher, &turtle};
    static_assert(std::size(kByStyle) == static_cast<size_t>(BotStyle::Turtle) + 1, "rules for every style");
    return *kByStyle[static_cast<int>(style)];
}

void AutoplayBot::ResetFightMemory() {
    guardUntil_ = evadeUntil_ = lureUntil_ = 0.0f;
    guarded_ = nullptr;
    engaged_ = approached_ = nullptr;
    jumpKickFrames_ = -1;
    lastEnemyAttackSeen_ = -1.0f;
    struck_ = nullptr;
    stuckSince_ = coinsSince_ = coinsIgnoredUntil_ = 0.0f;
    hadWeapon_ = false;
    lastHp_ = -1;
    pickupsAge_ = 1 << 20;
    health_.clear();
    weapons_.clear();
    coins_.clear();
    crates_.clear();
    fence_ = nullptr;
    pursuits_.clear();
    pursuedFrame_ = -1;
    givenUp_.clear();
    sight_.Forget();
    turtlePunchAt_ = 0.0f;
}

namespace {
bool Same(const std::pair<const bv::Lifetime*, std::shared_ptr<bv::LifeToken>>& a, const bv::Lifetime* item) {
    return a.first == item && a.second && a.second->alive;
}
}  // namespace

bool AutoplayBot::GivenUp(const bv::Lifetime* item) const {
    return std::any_of(givenUp_.begin(), givenUp_.end(), [item](const Item& i) { return Same(i, item); });
}

bool AutoplayBot::Pursue(const bv::Lifetime* item, float now) {
    // Time counts while the bot keeps at it; a pursuit broken off for long (a fight came first) adds
    // nothing for the break, a blow taken on the way does.
    const float spent = frames_ - pursuedFrame_ <= kPursueGapFrames ? now - pursuedAt_ : 0.0f;
    pursuedAt_ = now;
    pursuedFrame_ = frames_;
    auto it = std::find_if(pursuits_.begin(), pursuits_.end(),
                           [item](const std::pair<Item, float>& p) { return Same(p.first, item); });
    if (it == pursuits_.end()) it = pursuits_.insert(pursuits_.end(), {{item, item->life()}, 0.0f});
    it->second += spent;
    if (it->second <= kPursuePatience) return true;
    givenUp_.push_back(it->first);
    pursuits_.erase(it);
    return false;
}

void AutoplayBot::Play() {
    if (!keysBound_) BindKeys();
    Sight s;
    Hero& h = s.h;
    h.object = bv::SceneObject::FindWithTag("Player");
    if (h.object && !h.object->destroying()) {
        h.combat = h.object->GetComponent<PlayerCombat>();
        h.movement = h.object->GetComponent<PlayerMovement>();
        h.state = h.object->GetComponent<UnitState>();
        h.health = h.object->GetComponent<HealthSystem>();
        h.mana = h.object->GetComponent<ManaSystem>();
    }
    if (!h.object || !h.combat) {
        ReleaseAll();
        return;
    }
    h.position = h.object->transform()->position();
    h.s = h.state ? h.state->currentState : UNITSTATE::IDLE;
    h.facing = static_cast<float>(DirectionValue(h.combat->currentDirection));
    if (h.facing == 0.0f) h.facing = -1.0f;
    WatchHero(h);

    s.now = bv::Time::time;
    if (!fence_) fence_ = bv::SceneObject::FindObjectOfType<AreaFence>();
    if (AreaFence* fence = fence_.get()) s.span = fence->SpanAround(h.position.x);
    for (const auto& ref : EnemyManager::enemyList) {
        bv::SceneObject* o = ref.get();
        auto* e = o ? o->GetComponent<EnemyAI>() : nullptr;
        if (!Alive(e)) continue;
        // Every live enemy is watched each frame, near or not, so that no change of his slips by.
        const EnemySight::Seen& seen = sight_.Look(*e, bv::Time::unscaledTime);
        const bv::Vector3 p = e->transform()->position();
        const float dx = p.x - h.position.x;
        const float dz = p.z - h.position.z;
        if (std::abs(dx) > settings_.noticeDistance) continue;
        s.enemies.push_back(e);
        if (std::abs(dx) < 2.0f) ++s.near;
        const float score = std::abs(dx) + 2.0f * std::abs(dz);
        if (seen.state == UNITSTATE::KNOCKDOWNGROUNDED) {
            if (score < s.bestDown) s.bestDown = score, s.downed = e;
        } else if (score < s.best) {
            s.best = score, s.target = e;
        }
    }
    if (++pickupsAge_ >= kPickupLookEvery) {
        pickupsAge_ = 0;
        Collect<HealthPickup>(health_);
        Collect<WeaponPickup>(weapons_);
        Collect<OrangePickup>(coins_);
        Collect<LootContainer>(crates_);
    }

    Decide(s);
    if (settings_.traceEvery > 0 && frames_ % settings_.traceEvery == 0) Trace(s);
    Apply();
}

void AutoplayBot::Decide(Sight& s) {
    for (const NamedRule& rule : Rules(settings_.style))
        if ((this->*rule.apply)(s)) return;
}

void AutoplayBot::Trace(const Sight& s) const {
    std::printf("TRACE frame=%d time=%.2f scale=%.2f hero=(%.2f, %.2f) state=%s hp=%d intent=%s",
                bv::Time::frameCount, bv::Time::time, bv::Time::timeScale, s.h.position.x, s.h.position.z,
                bv::EnumName(s.h.s), s.h.health ? s.h.health->CurrentHp : -1, BotIntentName(intent_));
    for (const EnemyAI* e : s.enemies) {
        const bv::Vector3 p = e->transform()->position();
        const auto* health = e->GetComponent<HealthSystem>();
        std::printf(" | %s dx=%.2f dz=%.2f %s hp=%d", e->gameObject()->name().c_str(), p.x - s.h.position.x,
                    p.z - s.h.position.z, bv::EnumName(e->enemyState), health ? health->CurrentHp : -1);
    }
    std::printf("\n");
}

void AutoplayBot::WatchHero(Hero& h) {
    const bool hasWeapon = static_cast<bool>(h.combat->currentWeapon);
    if (hasWeapon && !hadWeapon_) {
        weaponName_ = h.combat->currentWeapon->weaponName;
        Event("weapon picked name=" + weaponName_);
    } else if (!hasWeapon && hadWeapon_) {
        Event("weapon broken name=" + weaponName_);
    }
    hadWeapon_ = hasWeapon;
    if (h.health) {
        if (lastHp_ >= 0 && h.health->CurrentHp > lastHp_)
            Event("health picked hp=" + std::to_string(h.health->CurrentHp));
        lastHp_ = h.health->CurrentHp;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The rules, in the order they are asked

bool AutoplayBot::WaitWhileHelpless(Sight& s) {
    if (!In(s.h.s, kHelpless)) return false;
    intent_ = BotIntent::Wait;
    jumpKickFrames_ = -1;
    return true;
}

bool AutoplayBot::FinishJumpKick(Sight& s) {
    // Under way: steer toward the enemy and kick once airborne.
    if (jumpKickFrames_ < 0) return false;
    intent_ = BotIntent::JumpKick;
    Hold(jumpKickDir_ < 0.0f ? right_ : left_);
    if (++jumpKickFrames_ >= 8 && !s.h.grounded()) {
        Tap(kick_);
        jumpKickFrames_ = -1;
    } else if (jumpKickFrames_ > 40) {
        jumpKickFrames_ = -1;
    }
    return true;
}

bool AutoplayBot::KeepGuard(Sight& s) {
    // The guard, once raised, is held while the attack it answers lasts.
    if (s.now >= guardUntil_) return false;
    const auto* from = static_cast<const EnemyAI*>(guarded_.get());
    if (from && Alive(from) && sight_.Of(from).state == UNITSTATE::ATTACK) {
        intent_ = BotIntent::Guard;
        Hold(defend_);
        return true;
    }
    guardUntil_ = 0.0f;
    return false;
}

bool AutoplayBot::AnswerHeavyMove(Sight& s) {
    // Stepping out of an unblockable blow lasts a moment.
    if (s.now < evadeUntil_) {
        intent_ = BotIntent::Evade;
        MoveToward(s.h, s.h.position.x + evadeDir_ * 2.0f, s.h.position.z + evadeDepth_);
        return true;
    }
    // A heavy move is seen coming (the wind-up starts before the blow lands): guard it, or, when no guard
    // holds it, step back out of its reach.
    for (EnemyAI* e : s.enemies) {
        const EnemySight::Seen& seen = sight_.Of(e);
        if (seen.state != UNITSTATE::ATTACK || seen.attackTime == lastEnemyAttackSeen_) continue;
        if (!Heavy(seen.attack.get())) continue;
        const bv::Vector3 p = e->transform()->position();
        const float dx = p.x - s.h.position.x;
        // A move that reaches far (a charge) is seen from as far as it starts.
        const float watch = std::max(kHeavyWatch, e->attackRangeDistance + 0.5f);
        if (std::abs(dx) > watch || std::abs(p.z - s.h.position.z) > kDepthTolerance) continue;
        lastEnemyAttackSeen_ = seen.attackTime;
        if (!s.h.free() || !s.h.grounded()) return false;
        if (seen.attack->DefenceOverride) {
            intent_ = BotIntent::Evade;
            evadeDir_ = dx > 0.0f ? -1.0f : 1.0f;
            // Backing into a closed wall leaves no room: go the other way past the attacker's front.
            if (!s.span.Contains(s.h.position.x + evadeDir_ * 1.5f)) evadeDir_ = -evadeDir_;
            // A run along the street is not outpaced backwards: step out of its line in depth instead.
            evadeDepth_ = 0.0f;
            if (e->attackRangeDistance > kHeavyWatch) {
                evadeDir_ = 0.0f;
                evadeDepth_ = s.h.position.z > 0.0f ? -1.6f : 1.6f;
            }
            evadeUntil_ = s.now + kEvadeSeconds;
            MoveToward(s.h, s.h.position.x + evadeDir_ * 2.0f, s.h.position.z + evadeDepth_);
            return true;
        }
        intent_ = BotIntent::Guard;
        if (Sign(dx) != s.h.facing) Face(dx);
        Hold(defend_);
        guarded_ = e;
        guardUntil_ = s.now + kGuardSeconds;
        return true;
    }
    return false;
}

bool AutoplayBot::SeekHealth(Sight& s) {
    // Health first when it runs low and nobody is on top of the hero.
    if (s.h.hpShare() >= settings_.healthWanted || s.near > 0) return false;
    const HealthPickup* pack = nullptr;
    float packDist = kHealthDetour;
    for (const auto& ref : health_) {
        const auto* p = static_cast<const HealthPickup*>(ref.get());
        if (!p || !p->gameObject()->activeInHierarchy() || GivenUp(p)) continue;
        const bv::Vector3 at = p->transform()->position();
        if (!s.Reachable(at)) continue;
        const float d = std::abs(at.x - s.h.position.x);
        if (d < packDist) packDist = d, pack = p;
    }
    if (!pack || !Pursue(pack, s.now)) return false;
    intent_ = BotIntent::GetHealth;
    const bv::Vector3 p = pack->transform()->position();
    MoveToward(s.h, p.x, p.z);
    return true;
}

bool AutoplayBot::SeekWeapon(Sight& s) {
    // A weapon lying close by, while the hands are empty and the fight allows it: not with an enemy
    // standing within a thrower's or a boss's reach, who would hit the hero bent over it.
    if (s.h.combat->currentWeapon || s.near > 0 || (s.target && s.best < kCrateCalm)) return false;
    const bv::SceneObject* inRange = s.h.combat->itemInRange.get();
    if (inRange && !GivenUp(inRange) && s.h.free() && s.h.grounded() && Pursue(inRange, s.now)) {
        intent_ = BotIntent::GetWeapon;
        Tap(punch_);
        return true;
    }
    const WeaponPickup* item = nullptr;
    float itemDist = kItemDetour;
    for (const auto& ref : weapons_) {
        const auto* w = static_cast<const WeaponPickup*>(ref.get());
        if (!w || !w->isGrounded || !w->gameObject()->activeInHierarchy() || GivenUp(w)) continue;
        const bv::Vector3 at = w->transform()->position();
        if (!s.Reachable(at)) continue;
        const float d = std::abs(at.x - s.h.position.x);
        if (d < itemDist) itemDist = d, item = w;
    }
    if (!item || !Pursue(item, s.now)) return false;
    intent_ = BotIntent::GetWeapon;
    const bv::Vector3 p = item->transform()->position();
    MoveToward(s.h, p.x, p.z);
    return true;
}

bool AutoplayBot::BreakCrate(Sight& s) {
    // A crate or chest on the way, while the fight leaves room: one blow opens it, and what it throws out
    // is for the health, weapon and coin rules to take.
    if (s.near > 0 || (s.target && s.best < kCrateCalm)) return false;
    const LootContainer* crate = nullptr;
    float crateDist = kCrateDetour;
    for (const auto& ref : crates_) {
        const auto* c = static_cast<const LootContainer*>(ref.get());
        if (!c || c->isOneHit || !c->gameObject()->activeInHierarchy() || GivenUp(c)) continue;
        const bv::Vector3 at = c->transform()->position();
        if (!s.Reachable(at)) continue;
        const float d = std::abs(at.x - s.h.position.x) + std::abs(at.z - s.h.position.z);
        if (d < crateDist) crateDist = d, crate = c;
    }
    if (!crate || !Pursue(crate, s.now)) return false;
    const bv::Vector3 p = crate->transform()->position();
    const float dx = p.x - s.h.position.x;
    const float dz = p.z - s.h.position.z;
    const float adx = std::abs(dx);
    if (adx >= kTooClose && adx <= kReachFar && std::abs(dz) < 0.5f && s.h.grounded()) {
        intent_ = BotIntent::BreakCrate;
        if (Sign(dx) != s.h.facing) {
            Face(dx);
        } else if (s.now >= nextTap_ && s.h.free()) {
            Tap(punch_);
            nextTap_ = s.now + kTapInterval;
        }
        return true;
    }
    intent_ = BotIntent::BreakCrate;
    // Stand beside it at the stand-off distance, on the side the hero comes from.
    const float side = adx < kTooClose ? s.h.facing : Sign(dx);
    MoveToward(s.h, p.x - side * kStandOff, p.z);
    return true;
}

bool AutoplayBot::SeekCoins(Sight& s) {
    // Coins left lying close by, when nobody is around to interfere.
    if (intent_ != BotIntent::GetCoins) coinsSince_ = s.now;
    if (s.now - coinsSince_ > kCoinPatience) {
        // Some coins cannot be reached (past the edge of the view): leave them for a while.
        coinsIgnoredUntil_ = s.now + 2.0f * kCoinPatience;
        coinsSince_ = s.now;
    }
    if (s.target || s.downed || s.now < coinsIgnoredUntil_) return false;
    const OrangePickup* coin = nullptr;
    float coinDist = 1e9f;
    for (const auto& ref : coins_) {
        const auto* c = static_cast<const OrangePickup*>(ref.get());
        if (!c || c->isOnAdd || !c->gameObject()->activeInHierarchy()) continue;
        const bv::Vector3 at = c->transform()->position();
        if (!s.Reachable(at)) continue;
        const float d = std::abs(at.x - s.h.position.x);
        // A coin still resting after its drop cannot be taken yet: one that is ready comes first.
        const float wait = std::max(0.0f, c->timeEat) * kHeroSpeed;
        if (d <= kCoinDetour && d + wait < coinDist) coinDist = d + wait, coin = c;
    }
    if (!coin) return false;
    intent_ = BotIntent::GetCoins;
    const bv::Vector3 p = coin->transform()->position();
    MoveToward(s.h, p.x, p.z);
    return true;
}

bool AutoplayBot::GroundBlow(Sight& s) {
    // A downed enemy right at the hero's feet takes a ground blow.
    if (!s.downed || !s.h.free() || !s.h.grounded()) return false;
    const bv::Vector3 p = s.downed->transform()->position();
    const float dx = p.x - s.h.position.x;
    const float dz = p.z - s.h.position.z;
    if (std::abs(dx) < s.h.combat->GroundAttackDistance && std::abs(dz) < kDepthTolerance) {
        intent_ = BotIntent::GroundAttack;
        if (Sign(dx) != s.h.facing && std::abs(dx) > 0.2f) {
            Face(dx);
            return true;
        }
        if (s.now >= nextTap_) {
            Tap(Chance(0.5f) ? punch_ : kick_);
            nextTap_ = s.now + kTapInterval;
        }
        return true;
    }
    if (s.target && s.best <= s.bestDown + 1.0f) return false;
    intent_ = BotIntent::Approach;
    MoveToward(s.h, p.x - Sign(dx) * 0.9f, p.z);
    return true;
}

bool AutoplayBot::WalkOn(Sight& s) {
    if (s.target) return false;
    // Nobody to fight: on to the next arena, keeping to the middle of the street.
    intent_ = BotIntent::WalkOn;
    engaged_ = nullptr;
    Hold(right_);
    if (s.h.position.z > 0.4f)
        Hold(up_);
    else if (s.h.position.z < -0.4f)
        Hold(down_);
    if (std::abs(s.h.position.x - stuckX_) > 0.3f) {
        stuckX_ = s.h.position.x;
        stuckSince_ = s.now;
    } else if (s.now - stuckSince_ > kStuckSeconds && s.h.grounded()) {
        // Held up by something in the way: hop over it.
        Tap(jump_);
        stuckSince_ = s.now;
    }
    return true;
}

bool AutoplayBot::FightTarget(Sight& s) {
    if (!s.target) return false;
    const bv::Vector3 p = s.target->transform()->position();
    Fight(s.h, s.target, p.x - s.h.position.x, p.z - s.h.position.z);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// The fight against one enemy

void AutoplayBot::Fight(Hero& h, EnemyAI* target, float dx, float dz) {
    const float now = bv::Time::time;
    stuckX_ = h.position.x;
    stuckSince_ = now;
    if (engaged_ != target) {
        engaged_ = target;
        kickChain_ = Chance(settings_.kickShare);
    }
    const float adx = std::abs(dx);
    const bool inDepth = std::abs(dz) < kDepthTolerance;
    const bool inReach = inDepth && adx >= kTooClose && adx <= kReachFar;

    // An ordinary attack starting in front of the hero: raise the guard now and then.
    const EnemySight::Seen& seen = sight_.Of(target);
    if (adx < 1.9f && inDepth && seen.state == UNITSTATE::ATTACK && seen.attackTime != lastEnemyAttackSeen_) {
        lastEnemyAttackSeen_ = seen.attackTime;
        if (h.free() && h.grounded() && Chance(settings_.guardChance)) {
            intent_ = BotIntent::Guard;
            if (Sign(dx) != h.facing) Face(dx);
            Hold(defend_);
            guarded_ = target;
            guardUntil_ = now + kGuardSeconds;
            return;
        }
    }

    // Up in the air after a blow: wait under it rather than swing at nothing.
    if (seen.state == UNITSTATE::KNOCKDOWN) {
        intent_ = BotIntent::Approach;
        MoveToward(h, h.position.x + dx - Sign(dx) * kStandOff, h.position.z + dz);
        return;
    }

    // Blows that keep missing an enemy in reach well off the hero's line pass him by (he may stand there
    // swinging and missing as well): step onto his line for a moment.
    if (inReach) {
        const auto* health = target->GetComponent<HealthSystem>();
        const int hp = health ? health->CurrentHp : 0;
        if (struck_ != target || hp != struckHp_) {
            struck_ = target;
            struckHp_ = hp;
            struckSince_ = now;
        } else if (now - struckSince_ > kMissPatience + kLineUpSeconds) {
            struckSince_ = now;  // no nearer that way (the edge of the street): strike again
        } else if (now - struckSince_ > kMissPatience && std::abs(dz) > kOffLine && h.free()) {
            intent_ = BotIntent::Approach;
            MoveToward(h, h.position.x, h.position.z + dz);
            return;
        }
    }
    if (inReach) {
        intent_ = BotIntent::Attack;
        approached_ = nullptr;
        if (Sign(dx) != h.facing) {
            // Turning is a direction press; mid-attack it only sets the way the next blow goes.
            Face(dx);
            return;
        }
        if (now < nextTap_) return;
        nextTap_ = now + kTapInterval;
        const bool busy = h.s == UNITSTATE::PUNCH || h.s == UNITSTATE::KICK;
        if (!busy && h.mana && h.mana->isFullMana() && h.grounded()) {
            Tap(power_);
            return;
        }
        // A weapon in hand swings with the punch key.
        Tap(kickChain_ && !h.combat->currentWeapon ? kick_ : punch_);
        return;
    }

    // Too close to strike: step back out to the stand-off distance.
    if (inDepth && adx < kTooClose) {
        intent_ = BotIntent::Approach;
        MoveToward(h, h.position.x - Sign(dx == 0.0f ? h.facing : dx) * 0.6f, h.position.z);
        return;
    }

    // At jump distance and in line: open with a jump kick now and then.
    if (inDepth && adx >= kJumpKickNear && adx <= kJumpKickFar && h.free() && h.grounded() &&
        Chance(settings_.jumpKickChance)) {
        intent_ = BotIntent::JumpKick;
        jumpKickDir_ = Sign(dx);
        jumpKickFrames_ = 0;
        Face(dx);
        Tap(jump_);
        return;
    }

    // An enemy the hero cannot get to (past the edge of the view, or still walking in through a wall)
    // keeps its distance: back away so it follows, then go for it. It follows to its own attack distance,
    // so the hero backs off a little past that.
    if (now < lureUntil_ && adx < std::max(3.0f, target->attackRangeDistance + 1.5f)) {
        intent_ = BotIntent::Lure;
        MoveToward(h, h.position.x - Sign(dx) * 3.0f, h.position.z + dz);
        return;
    }
    if (intent_ == BotIntent::Lure) {
        lureUntil_ = 0.0f;
        approached_ = nullptr;
    }
    if (approached_ != target || adx < approachBest_ - 0.25f) {
        approached_ = target;
        approachBest_ = adx;
        approachSince_ = now;
    } else if (now - approachSince_ > kLureAfter) {
        lureUntil_ = now + kLureSeconds;
        approachBest_ = 1e9f;
        approachSince_ = lureUntil_;
    }
    intent_ = BotIntent::Approach;
    MoveToward(h, h.position.x + dx - Sign(dx) * kStandOff, h.position.z + dz);
}

void AutoplayBot::MoveToward(Hero& h, float x, float z) {
    const float dx = x - h.position.x;
    const float dz = z - h.position.z;
    // Right on the screen is world -x.
    if (dx < -0.1f)
        Hold(right_);
    else if (dx > 0.1f)
        Hold(left_);
    // Up moves into the screen (world -z).
    if (dz < -0.15f)
        Hold(up_);
    else if (dz > 0.15f)
        Hold(down_);
}

void AutoplayBot::Face(float dx) { Hold(dx < 0.0f ? right_ : left_); }

}  // namespace Brawlvane
