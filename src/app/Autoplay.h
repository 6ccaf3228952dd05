#pragma once
/// The autoplay bot: plays a level through the touch controls, pressing the same virtual keys the
/// on-screen buttons press. It walks on while no enemy is near, closes in on the nearest one and fights
/// with combos, jump kicks, blows on downed enemies, the power attack and the guard, and picks up weapons
/// and health. It reports the notable moments of the run and how it ended.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/ExitStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class EnemyAI;

enum class AutoplayOutcome { None, Complete, GameOver, Timeout };
const char* AutoplayOutcomeName(AutoplayOutcome outcome);

/// What the bot is doing this frame.
enum class BotIntent {
    Wait,
    WalkOn,
    Approach,
    Attack,
    GroundAttack,
    Guard,
    JumpKick,
    GetWeapon,
    GetHealth,
    GetCoins,
    Lure,
    Done
};
const char* BotIntentName(BotIntent intent);

class AutoplayBot : public bv::EngineSystem {
public:
    struct Settings {
        unsigned seed = 0;
        /// Print a line per notable event on standard output.
        bool printEvents = true;
        /// Chance to raise the guard when an enemy in reach starts an attack.
        float guardChance = 0.5f;
        /// Chance per decision, at jump distance, to open with a jump kick.
        float jumpKickChance = 0.04f;
        /// Share of engagements fought with the kick chain instead of the punch chain.
        float kickShare = 0.3f;
        /// Health share under which the bot goes for a health pack.
        float healthWanted = 0.6f;
        /// Enemies farther than this (x) are left alone and the bot walks on.
        float noticeDistance = 14.0f;
        /// Print what the bot sees every n frames (0: never); for tuning levels.
        int traceEvery = 0;
    };

    explicit AutoplayBot(Settings settings);
    AutoplayBot() : AutoplayBot(Settings{}) {}
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// The decision for the next frame, made once the frame is over.
    void OnCleanup() override;

    bool finished() const { return outcome_ != AutoplayOutcome::None; }
    AutoplayOutcome outcome() const { return outcome_; }
    BotIntent intent() const { return intent_; }
    int kills() const { return kills_; }
    int coins() const;
    /// The hero's health when the run ended (or now).
    int hp() const { return hp_; }
    int frames() const { return frames_; }
    /// Ends the run as a timeout (the frame cap was reached).
    void GiveUp();
    /// Lets go of every key the bot holds.
    void ReleaseAll();

private:
    struct Key {
        bv::KeyCode code = bv::KeyCode::None;
        bool held = false;    // pressed by the bot and not yet released
        bool wanted = false;  // the decision of this frame
        bool tap = false;     // pressed for one frame only
    };
    struct Hero;

    void Decide(Hero& h);
    void Fight(Hero& h, EnemyAI* target, float dx, float dz);
    void MoveToward(Hero& h, float x, float z, float stopX);
    void Face(Hero& h, float dx);
    void Tap(Key& k);
    void Hold(Key& k) { k.wanted = true; }
    void Apply();
    void BindKeys();
    bool Chance(float p);
    void Event(const std::string& text) const;
    void Finish(AutoplayOutcome outcome, const char* line);
    void WatchHero(Hero& h);
    void Trace(const Hero& h) const;

    void OnKill(bv::SceneObject* enemy);
    void OnWaveStart(int wave);
    void OnLevelComplete();

    Settings settings_;
    std::mt19937 rng_;
    AutoplayOutcome outcome_ = AutoplayOutcome::None;
    BotIntent intent_ = BotIntent::Wait;
    int frames_ = 0;
    int kills_ = 0;
    int hp_ = 0;
    bool keysBound_ = false;
    bool levelComplete_ = false;
    Key left_, right_, up_, down_, punch_, kick_, defend_, jump_, power_;

    // Fight memory.
    float guardUntil_ = 0.0f;
    bv::Ref<bv::Component> guarded_;
    float nextTap_ = 0.0f;
    bool kickChain_ = false;
    const void* engaged_ = nullptr;
    int jumpKickFrames_ = -1;
    float jumpKickDir_ = 0.0f;
    float lastEnemyAttackSeen_ = -1.0f;
    const void* approached_ = nullptr;
    float approachBest_ = 0.0f;
    float approachSince_ = 0.0f;
    float lureUntil_ = 0.0f;
    // Progress watch while walking on.
    float stuckSince_ = 0.0f;
    float stuckX_ = 0.0f;
    int missingHeroFrames_ = 0;
    float coinsSince_ = 0.0f;
    float coinsIgnoredUntil_ = 0.0f;
    bool hadWeapon_ = false;
    std::string weaponName_;
    int lastHp_ = -1;
};

/// Frames an autoplay run with no --frames gets before it counts as a timeout: 20 minutes of game time.
inline constexpr int kAutoplayFrameCap = 20 * 60 * 60;

/// Adds the bot to the engine (which owns it from then on), playing with the run's seed.
AutoplayBot* AddAutoplayBot(bv::Engine& engine, unsigned seed);
/// Runs the engine frame by frame until the bot's run has an outcome, frameCap frames have passed or
/// stop says so.
void RunAutoplay(bv::Engine& engine, AutoplayBot& bot, int frameCap,
                 const std::function<bool()>& stop = nullptr);
/// Closes the run: the summary line, and the exit status (a loss or a timeout fails an otherwise clean
/// run).
int FinishAutoplay(AutoplayBot& bot, int status);

/// Exit status of an autoplay run that reached no outcome.
inline constexpr int kAutoplayTimeoutStatus = Code(ExitStatus::OutOfFrames);

}  // namespace Brawlvane
