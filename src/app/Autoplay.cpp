#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "app/RunReport.h"
#include "combat/PlayerCombat.h"
#include "combat/PlayerMovement.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/TouchControls.h"
#include "game/HealthPickup.h"
#include "game/HealthSystem.h"
#include "game/InputManager.h"
#include "game/ManaSystem.h"
#include "game/OrangePickup.h"
#include "game/UnitState.h"
#include "game/Weapon.h"
#include "game/WeaponPickup.h"
#include "world/EnemyAI.h"
#include "world/EnemyWaveSystem.h"

namespace Brawlvane {

namespace {

// Reach of the hero's blows, measured centre to centre along x: the attack boxes start a little in front
// of the hero and end a little over a metre out.
constexpr float kReachFar = 1.3f;
constexpr float kStandOff = 0.9f;  // where the bot stops in front of an enemy
constexpr float kTooClose = 0.15f;
constexpr float kDepthTolerance = 0.8f;
constexpr float kJumpKickNear = 1.8f;
constexpr float kJumpKickFar = 2.8f;
constexpr float kTapInterval = 0.12f;  // between attack presses, so queued combo steps register
constexpr float kGuardSeconds = 0.7f;  // longest guard, should the attack never end
constexpr float kStuckSeconds = 2.5f;
constexpr float kItemDetour = 8.0f;  // how far the bot walks for a weapon
constexpr float kHealthDetour = 16.0f;
constexpr float kCoinDetour = 5.0f;
constexpr float kCoinPatience = 5.0f;
constexpr float kLureAfter = 2.0f;  // seconds of approach without getting closer
constexpr float kLureSeconds = 4.0f;
constexpr int kMissingHeroFrames = 60;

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

std::string EnemyLabel(bv::SceneObject* enemy) {
    auto* ai = enemy ? enemy->GetComponent<EnemyAI>() : nullptr;
    if (ai && !ai->enemyName.empty()) return ai->enemyName + " (" + enemy->name() + ")";
    return enemy ? enemy->name() : std::string("?");
}

}  // namespace

const char* AutoplayOutcomeName(AutoplayOutcome outcome) {
    switch (outcome) {
        case AutoplayOutcome::Complete:
            return "complete";
        case AutoplayOutcome::GameOver:
            return "gameover";
        case AutoplayOutcome::Timeout:
            return "timeout";
        case AutoplayOutcome::None:
            break;
    }
    return "none";
}

const char* BotIntentName(BotIntent intent) {
    static constexpr const char* kNames[] = {"Wait",         "WalkOn",   "Approach", "Attack",
                                             "GroundAttack", "Guard",    "JumpKick", "GetWeapon",
                                             "GetHealth",    "GetCoins", "Lure",     "Done"};
    static_assert(std::size(kNames) == static_cast<size_t>(BotIntent::Done) + 1, "a name for every intent");
    return kNames[static_cast<int>(intent)];
}

/// The hero as the bot sees it this frame.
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
};

AutoplayBot::AutoplayBot(Settings settings) : settings_(settings), rng_(settings.seed ^ 0x5eedb07u) {
    EnemyActions::OnUnitDestroy.Add(this, [this](bv::SceneObject* g) { OnKill(g); });
    EnemyWaveSystem::onWaveStart.Add(this, [this](int w) { OnWaveStart(w); });
    EnemyWaveSystem::onLevelComplete.Add(this, [this] { OnLevelComplete(); });
}

AutoplayBot::~AutoplayBot() {
    EnemyActions::OnUnitDestroy.Remove(this);
    EnemyWaveSystem::onWaveStart.Remove(this);
    EnemyWaveSystem::onLevelComplete.Remove(this);
}

int AutoplayBot::coins() const {
    // A coin that paid is hidden, not destroyed, so it is still there to be counted.
    int n = 0;
    if (!bv::Engine::TryGet()) return n;
    bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* o) {
        if (auto* coin = o->GetComponent<OrangePickup>(); coin && coin->isOnAdd) ++n;
    });
    return n;
}

bool AutoplayBot::Chance(float p) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < p; }

void AutoplayBot::Event(const std::string& text) const {
    if (!settings_.printEvents) return;
    std::printf("BOT frame=%d %s\n", bv::Time::frameCount, text.c_str());
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------------------------------------
// Events of the level

void AutoplayBot::OnKill(bv::SceneObject* enemy) {
    if (finished()) return;
    ++kills_;
    Event("kill name=" + EnemyLabel(enemy) + " kills=" + std::to_string(kills_));
}

void AutoplayBot::OnWaveStart(int wave) {
    if (finished()) return;
    Event("wave started index=" + std::to_string(wave + 1));
}

void AutoplayBot::OnLevelComplete() { levelComplete_ = true; }

void AutoplayBot::Finish(AutoplayOutcome outcome, const char* line) {
    if (finished()) return;
    outcome_ = outcome;
    intent_ = BotIntent::Done;
    Event(line);
    ReleaseAll();
}

void AutoplayBot::GiveUp() { Finish(AutoplayOutcome::Timeout, "timeout"); }

// ---------------------------------------------------------------------------------------------------------
// Keys

void AutoplayBot::BindKeys() {
    // The keys the scene's input manager listens to: the same ones its on-screen buttons press.
    InputManager defaults;
    const InputManager* im = bv::SceneObject::FindObjectOfType<InputManager>();
    if (!im) im = &defaults;
    left_.code = im->Left;
    right_.code = im->Right;
    up_.code = im->Up;
    down_.code = im->Down;
    punch_.code = im->PunchKey;
    kick_.code = im->KickKey;
    defend_.code = im->DefendKey;
    jump_.code = im->JumpKey;
    power_.code = im->PowerSkillKey;
    keysBound_ = true;
}

void AutoplayBot::Tap(Key& k) {
    k.wanted = true;
    k.tap = true;
}

void AutoplayBot::Apply() {
    for (Key* k : {&left_, &right_, &up_, &down_, &punch_, &kick_, &defend_, &jump_, &power_}) {
        if (k->code == bv::KeyCode::None) continue;
        if (k->tap && k->held) {
            // A tap needs a fresh press: let go this frame, press again at the next decision.
            bv::TouchControls::ReleaseVirtualKey(k->code);
            k->held = false;
        } else if (k->wanted && !k->held) {
            bv::TouchControls::PressVirtualKey(k->code);
            k->held = true;
        } else if (!k->wanted && k->held) {
            bv::TouchControls::ReleaseVirtualKey(k->code);
            k->held = false;
        }
        k->wanted = false;
        k->tap = false;
    }
}

void AutoplayBot::ReleaseAll() {
    for (Key* k : {&left_, &right_, &up_, &down_, &punch_, &kick_, &defend_, &jump_, &power_}) {
        if (k->held) bv::TouchControls::ReleaseVirtualKey(k->code);
        k->held = k->wanted = k->tap = false;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The decision

void AutoplayBot::OnCleanup() {
    if (finished()) return;
    ++frames_;
    if (!keysBound_) BindKeys();

    Hero h;
    h.object = bv::SceneObject::FindWithTag("Player");
    if (h.object && !h.object->destroying()) {
        h.combat = h.object->GetComponent<PlayerCombat>();
        h.movement = h.object->GetComponent<PlayerMovement>();
        h.state = h.object->GetComponent<UnitState>();
        h.health = h.object->GetComponent<HealthSystem>();
        h.mana = h.object->GetComponent<ManaSystem>();
    }
    if (levelComplete_) {
        if (h.health) hp_ = h.health->CurrentHp;
        Finish(AutoplayOutcome::Complete, "level complete");
        return;
    }
    if (!h.object || !h.combat) {
        // A hero that fell out of the level is gone for good (the level restarts without this run).
        if (++missingHeroFrames_ >= kMissingHeroFrames) {
            hp_ = 0;
            Finish(AutoplayOutcome::GameOver, "game over reason=hero-lost");
        }
        ReleaseAll();
        return;
    }
    missingHeroFrames_ = 0;
    h.position = h.object->transform()->position();
    h.s = h.state ? h.state->currentState : UNITSTATE::IDLE;
    h.facing = static_cast<float>(DirectionValue(h.combat->currentDirection));
    if (h.facing == 0.0f) h.facing = -1.0f;
    if (h.health) hp_ = h.health->CurrentHp;

    WatchHero(h);
    if (h.combat->isDead || (h.health && h.health->CurrentHp <= 0)) {
        Finish(AutoplayOutcome::GameOver, "game over");
        return;
    }

    Decide(h);
    if (settings_.traceEvery > 0 && frames_ % settings_.traceEvery == 0) Trace(h);
    Apply();
}

void AutoplayBot::Trace(const Hero& h) const {
    std::printf("TRACE frame=%d hero=(%.2f, %.2f) state=%s hp=%d intent=%s", bv::Time::frameCount,
                h.position.x, h.position.z, bv::EnumName(h.s), hp_, BotIntentName(intent_));
    for (EnemyAI* e : bv::SceneObject::FindObjectsOfType<EnemyAI>()) {
        if (!Alive(e)) continue;
        const bv::Vector3 p = e->transform()->position();
        const auto* health = e->GetComponent<HealthSystem>();
        std::printf(" | %s dx=%.2f dz=%.2f %s hp=%d", e->gameObject()->name().c_str(), p.x - h.position.x,
                    p.z - h.position.z, bv::EnumName(e->enemyState), health ? health->CurrentHp : -1);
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

void AutoplayBot::Decide(Hero& h) {
    const float now = bv::Time::time;
    if (In(h.s, kHelpless)) {
        intent_ = BotIntent::Wait;
        jumpKickFrames_ = -1;
        return;
    }

    // A jump kick under way: steer toward the enemy and kick once airborne.
    if (jumpKickFrames_ >= 0) {
        intent_ = BotIntent::JumpKick;
        if (jumpKickDir_ < 0.0f)
            Hold(right_);
        else
            Hold(left_);
        if (++jumpKickFrames_ >= 8 && !h.grounded()) {
            Tap(kick_);
            jumpKickFrames_ = -1;
        } else if (jumpKickFrames_ > 40) {
            jumpKickFrames_ = -1;
        }
        return;
    }

    // The guard, once raised, is held while the attack it answers lasts.
    if (now < guardUntil_) {
        const auto* from = static_cast<const EnemyAI*>(guarded_.get());
        if (from && Alive(from) && from->enemyState == UNITSTATE::ATTACK) {
            intent_ = BotIntent::Guard;
            Hold(defend_);
            return;
        }
        guardUntil_ = 0.0f;
    }

    // The nearest enemy still standing, weighted so depth counts more than width.
    EnemyAI* target = nullptr;
    EnemyAI* downed = nullptr;
    float best = 1e9f;
    float bestDown = 1e9f;
    int near = 0;
    for (EnemyAI* e : bv::SceneObject::FindObjectsOfType<EnemyAI>()) {
        if (!Alive(e)) continue;
        const bv::Vector3 p = e->transform()->position();
        const float dx = p.x - h.position.x;
        const float dz = p.z - h.position.z;
        if (std::abs(dx) > settings_.noticeDistance) continue;
        if (std::abs(dx) < 2.0f) ++near;
        const float score = std::abs(dx) + 2.0f * std::abs(dz);
        if (e->enemyState == UNITSTATE::KNOCKDOWNGROUNDED) {
            if (score < bestDown) bestDown = score, downed = e;
            continue;
        }
        if (score < best) best = score, target = e;
    }

    // Health first when it runs low and nobody is on top of the hero.
    const float hpShare = h.health && h.health->MaxHp > 0
                              ? static_cast<float>(h.health->CurrentHp) / static_cast<float>(h.health->MaxHp)
                              : 1.0f;
    if (hpShare < settings_.healthWanted && near == 0) {
        HealthPickup* pack = nullptr;
        float packDist = kHealthDetour;
        for (HealthPickup* p : bv::SceneObject::FindObjectsOfType<HealthPickup>()) {
            const float d = std::abs(p->transform()->position().x - h.position.x);
            if (d < packDist) packDist = d, pack = p;
        }
        if (pack) {
            intent_ = BotIntent::GetHealth;
            const bv::Vector3 p = pack->transform()->position();
            MoveToward(h, p.x, p.z, 0.0f);
            return;
        }
    }

    // A weapon lying close by, while the hands are empty and the fight allows it.
    if (!h.combat->currentWeapon && near == 0) {
        if (h.combat->itemInRange && h.free() && h.grounded()) {
            intent_ = BotIntent::GetWeapon;
            Tap(punch_);
            return;
        }
        WeaponPickup* item = nullptr;
        float itemDist = kItemDetour;
        for (WeaponPickup* w : bv::SceneObject::FindObjectsOfType<WeaponPickup>()) {
            if (!w->isGrounded) continue;
            const float d = std::abs(w->transform()->position().x - h.position.x);
            if (d < itemDist) itemDist = d, item = w;
        }
        if (item) {
            intent_ = BotIntent::GetWeapon;
            const bv::Vector3 p = item->transform()->position();
            MoveToward(h, p.x, p.z, 0.0f);
            return;
        }
    }

    // Coins left lying close by, when nobody is around to interfere.
    if (intent_ != BotIntent::GetCoins) coinsSince_ = now;
    if (now - coinsSince_ > kCoinPatience) {
        // Some coins cannot be reached (past the edge of the view): leave them for a while.
        coinsIgnoredUntil_ = now + 2.0f * kCoinPatience;
        coinsSince_ = now;
    }
    if (!target && !downed && now >= coinsIgnoredUntil_) {
        OrangePickup* coin = nullptr;
        float coinDist = kCoinDetour;
        for (OrangePickup* c : bv::SceneObject::FindObjectsOfType<OrangePickup>()) {
            if (c->isOnAdd) continue;
            const float d = std::abs(c->transform()->position().x - h.position.x);
            if (d < coinDist) coinDist = d, coin = c;
        }
        if (coin) {
            intent_ = BotIntent::GetCoins;
            const bv::Vector3 p = coin->transform()->position();
            MoveToward(h, p.x, p.z, 0.0f);
            return;
        }
    }

    // A downed enemy right at the hero's feet takes a ground blow.
    if (downed && h.free() && h.grounded()) {
        const bv::Vector3 p = downed->transform()->position();
        const float dx = p.x - h.position.x;
        const float dz = p.z - h.position.z;
        const float groundReach = h.combat->GroundAttackDistance;
        if (std::abs(dx) < groundReach && std::abs(dz) < kDepthTolerance) {
            intent_ = BotIntent::GroundAttack;
            if (Sign(dx) != h.facing && std::abs(dx) > 0.2f) {
                Face(h, dx);
                return;
            }
            if (now >= nextTap_) {
                Tap(Chance(0.5f) ? punch_ : kick_);
                nextTap_ = now + kTapInterval;
            }
            return;
        }
        if (!target || best > bestDown + 1.0f) {
            intent_ = BotIntent::Approach;
            MoveToward(h, p.x - Sign(dx) * 0.9f, p.z, 0.0f);
            return;
        }
    }

    if (!target) {
        // Nobody to fight: on to the next arena, keeping to the middle of the street.
        intent_ = BotIntent::WalkOn;
        engaged_ = nullptr;
        Hold(right_);
        if (h.position.z > 0.4f)
            Hold(up_);
        else if (h.position.z < -0.4f)
            Hold(down_);
        if (std::abs(h.position.x - stuckX_) > 0.3f) {
            stuckX_ = h.position.x;
            stuckSince_ = now;
        } else if (now - stuckSince_ > kStuckSeconds && h.grounded()) {
            // Held up by something in the way: hop over it.
            Tap(jump_);
            stuckSince_ = now;
        }
        return;
    }

    const bv::Vector3 p = target->transform()->position();
    Fight(h, target, p.x - h.position.x, p.z - h.position.z);
}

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

    // An attack starting in front of the hero: raise the guard now and then.
    if (adx < 1.9f && inDepth && target->enemyState == UNITSTATE::ATTACK &&
        target->lastAttackTime != lastEnemyAttackSeen_) {
        lastEnemyAttackSeen_ = target->lastAttackTime;
        if (h.free() && h.grounded() && Chance(settings_.guardChance)) {
            intent_ = BotIntent::Guard;
            if (Sign(dx) != h.facing) Face(h, dx);
            Hold(defend_);
            guarded_ = target;
            guardUntil_ = now + kGuardSeconds;
            return;
        }
    }

    // Up in the air after a blow: wait under it rather than swing at nothing.
    if (target->enemyState == UNITSTATE::KNOCKDOWN) {
        intent_ = BotIntent::Approach;
        MoveToward(h, h.position.x + dx - Sign(dx) * kStandOff, h.position.z + dz, kStandOff);
        return;
    }

    if (inReach) {
        intent_ = BotIntent::Attack;
        approached_ = nullptr;
        if (Sign(dx) != h.facing) {
            // Turning is a direction press; mid-attack it only sets the way the next blow goes.
            Face(h, dx);
            return;
        }
        if (now < nextTap_) return;
        nextTap_ = now + kTapInterval;
        const bool busy = h.s == UNITSTATE::PUNCH || h.s == UNITSTATE::KICK;
        if (!busy && h.mana && h.mana->isFullMana() && h.grounded()) {
            Tap(power_);
            return;
        }
        Tap(kickChain_ ? kick_ : punch_);
        return;
    }

    // Too close to strike: step back out to the stand-off distance.
    if (inDepth && adx < kTooClose) {
        intent_ = BotIntent::Approach;
        MoveToward(h, h.position.x - Sign(dx == 0.0f ? h.facing : dx) * 0.6f, h.position.z, 0.0f);
        return;
    }

    // At jump distance and in line: open with a jump kick now and then.
    if (inDepth && adx >= kJumpKickNear && adx <= kJumpKickFar && h.free() && h.grounded() &&
        Chance(settings_.jumpKickChance)) {
        intent_ = BotIntent::JumpKick;
        jumpKickDir_ = Sign(dx);
        jumpKickFrames_ = 0;
        Face(h, dx);
        Tap(jump_);
        return;
    }

    // An enemy the hero cannot get to (past the edge of the view, or behind a wall that holds back only the
    // hero) keeps its distance: back away so it follows, then go for it.
    // It follows to its own attack distance, so the hero backs off a little past that.
    if (now < lureUntil_ && adx < std::max(3.0f, target->attackRangeDistance + 1.5f)) {
        intent_ = BotIntent::Lure;
        MoveToward(h, h.position.x - Sign(dx) * 3.0f, h.position.z + dz, 0.0f);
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
    MoveToward(h, h.position.x + dx - Sign(dx) * kStandOff, h.position.z + dz, kStandOff);
}

void AutoplayBot::MoveToward(Hero& h, float x, float z, float /*stopX*/) {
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

void AutoplayBot::Face(Hero& h, float dx) {
    (void)h;
    if (dx < 0.0f)
        Hold(right_);
    else
        Hold(left_);
}

AutoplayBot* AddAutoplayBot(bv::Engine& engine, unsigned seed) {
    AutoplayBot::Settings settings;
    settings.seed = seed;
    // For tuning levels: BV_AUTOPLAY_TRACE=n prints what the bot sees every n frames.
    if (const char* trace = std::getenv("BV_AUTOPLAY_TRACE"))
        settings.traceEvery = std::max(0, std::atoi(trace));
    return engine.AddSystem(std::make_unique<AutoplayBot>(settings));
}

int FinishAutoplay(AutoplayBot& bot, int status) {
    // A window closed before the end leaves the run without an outcome.
    if (!bot.finished()) bot.GiveUp();
    bot.ReleaseAll();
    PrintAutoplaySummary(bot);
    if (status != Code(ExitStatus::Done)) return status;
    if (bot.outcome() == AutoplayOutcome::GameOver) return Code(ExitStatus::Lost);
    if (bot.outcome() == AutoplayOutcome::Timeout) return Code(ExitStatus::OutOfFrames);
    return status;
}

void RunAutoplay(bv::Engine& engine, AutoplayBot& bot, int frameCap, const std::function<bool()>& stop) {
    for (int i = 0; i < frameCap && !bot.finished() && !(stop && stop()); ++i) engine.Frame();
    if (!bot.finished()) bot.GiveUp();
}

}  // namespace Brawlvane
