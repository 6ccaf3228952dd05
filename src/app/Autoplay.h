#pragma once
/// The autoplay bot, a test tool: plays the game through the touch controls, pressing the same virtual
/// keys the on-screen buttons press, and the screens' buttons as a player would. In a level it follows an
/// ordered list of rules (see BotRules.cpp, BotStyles.cpp). After a won story level it goes from the
/// results screen to the menu, spends its coins on upgrades by a player's rule (UpgradeRule.h) and
/// presses Play; after an arena it presses Next; after a loss Restart (at most twice per level). It stops
/// after the last level, after a third loss on one level, or after the number of levels it was given.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/EnemySight.h"
#include "app/ExitStatus.h"
#include "app/LevelWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class AreaFence;
class EnemyAI;

/// What the bot is doing this frame.
enum class BotIntent {
    Wait,
    WalkOn,
    Approach,
    Attack,
    GroundAttack,
    Guard,
    Evade,
    JumpKick,
    GetWeapon,
    GetHealth,
    GetCoins,
    BreakCrate,
    Lure,
    PressButton,
    Done
};
const char* BotIntentName(BotIntent intent);

/// How the bot plays a level: the expert's full set of rules, or one of the one-button strategies a
/// player might try (for measuring that none of them carries a level): holding the guard, mashing
/// forward with punch and kick, or walking on behind the guard with a punch now and then.
enum class BotStyle { Expert, Guard, Masher, Turtle };
const char* BotStyleName(BotStyle style);
/// The style of that name (as BotStyleName gives it); false for an unknown name.
bool ParseBotStyle(const std::string& name, BotStyle& style);

class AutoplayBot : public bv::EngineSystem {
public:
    struct Settings {
        unsigned seed = 0;
        /// Print a line per notable event and the SUMMARY lines on standard output.
        bool printEvents = true;
        /// Chance to raise the guard when an enemy in reach starts an ordinary attack (a heavy one is always
        /// answered); a launched expert bot takes kExpertGuardChance instead.
        float guardChance = 0.5f;
        /// Chance per decision, at jump distance, to open with a jump kick.
        float jumpKickChance = 0.04f;
        /// Share of engagements fought with the kick chain instead of the punch chain.
        float kickShare = 0.3f;
        /// Health share under which the bot goes for a health pack.
        float healthWanted = 0.6f;
        /// Enemies farther than this (x) are left alone and the bot walks on.
        float noticeDistance = 14.0f;
        /// Levels to play before stopping (0: on to the last one).
        int levels = 0;
        /// Restarts after a loss, per level.
        int restarts = 2;
        /// Print what the bot sees every n frames (0: never); for tuning levels.
        int traceEvery = 0;
        /// Seconds between an enemy starting something and the bot seeing it (0: the same frame).
        float reactionSeconds = 0.0f;
        BotStyle style = BotStyle::Expert;
    };

    explicit AutoplayBot(Settings settings);
    AutoplayBot() : AutoplayBot(Settings{}) {}
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// A button press decided last frame, made where a replay makes its recorded clicks.
    void OnFrameBegin() override;
    /// The decision for the next frame, made once the frame is over.
    void OnCleanup() override;

    bool finished() const { return outcome_ != AutoplayOutcome::None; }
    /// How the run ended: Complete when every level it set out to play was won.
    AutoplayOutcome outcome() const { return outcome_; }
    BotIntent intent() const { return intent_; }
    const LevelWatch& watch() const { return *watch_; }
    /// The current (or last) level attempt.
    const LevelAttempt& attempt() const { return watch_->attempt(); }
    int kills() const { return attempt().kills; }
    int hp() const { return attempt().hp; }
    int frames() const { return frames_; }
    /// Ends the run as a timeout (the frame cap was reached).
    void GiveUp();
    /// Lets go of every key the bot holds.
    void ReleaseAll();

    /// The hero as the bot sees it this frame (defined with the rules).
    struct Hero;
    /// Everything a rule looks at: the hero, the enemies and what lies around.
    struct Sight;

private:
    struct Key {
        bv::KeyCode code = bv::KeyCode::None;
        bool held = false;    // pressed by the bot and not yet released
        bool wanted = false;  // the decision of this frame
        bool tap = false;     // pressed for one frame only
    };
    using Rule = bool (AutoplayBot::*)(Sight&);
    struct NamedRule {
        const char* name;
        Rule apply;
    };
    static const std::vector<NamedRule>& Rules(BotStyle style);

    // Between levels.
    void Flow();
    void OnAttemptDecided();
    bool PressWhenReady(const char* button);
    /// In the menu: the next upgrade press while the rule buys one; false once it is done.
    bool Shop();
    void PressPending();
    void Stop(AutoplayOutcome outcome, const char* line);

    // In a level: one rule after the other until one acts.
    void Play();
    void Decide(Sight& s);
    bool WaitWhileHelpless(Sight& s);
    bool FinishJumpKick(Sight& s);
    bool KeepGuard(Sight& s);
    bool JumpRush(Sight& s);
    bool AnswerHeavyMove(Sight& s);
    bool SeekHealth(Sight& s);
    bool SeekWeapon(Sight& s);
    bool BreakCrate(Sight& s);
    bool SeekCoins(Sight& s);
    bool GroundBlow(Sight& s);
    bool WalkOn(Sight& s);
    bool FightTarget(Sight& s);
    // The one-button strategies.
    bool HoldGuard(Sight& s);
    bool Mash(Sight& s);
    bool Turtle(Sight& s);

    void Fight(Hero& h, EnemyAI* target, float dx, float dz);
    /// One enemy as the fight's moves see it this frame (Fight tries them in order; the first that
    /// acts ends the frame's decision).
    struct Engagement {
        EnemyAI* target;
        float dx, dz, adx, now;
        bool inDepth, inReach;
        const EnemySight::Seen& seen;
    };
    bool GuardItsAttack(Hero& h, const Engagement& e);
    bool WaitUnderItsFall(Hero& h, const Engagement& e);
    bool LineUpAfterMisses(Hero& h, const Engagement& e);
    bool Strike(Hero& h, const Engagement& e);
    bool StepBackOut(Hero& h, const Engagement& e);
    bool OpenWithJumpKick(Hero& h, const Engagement& e);
    bool LureOut(Hero& h, const Engagement& e);
    void MoveToward(Hero& h, float x, float z);
    void Face(float dx);
    void Tap(Key& k);
    void Hold(Key& k) { k.wanted = true; }
    void Apply();
    void BindKeys();
    bool Chance(float p);
    void Event(const std::string& text) const;
    void WatchHero(Hero& h);
    void Trace(const Sight& s) const;
    void ResetFightMemory();
    /// Whether the bot still goes for the item: one sought for long without getting it (out of reach on a
    /// crate or past the edge of the view) is left alone for the rest of the attempt.
    bool Pursue(const bv::Lifetime* item, float now);
    bool GivenUp(const bv::Lifetime* item) const;

    void OnKill(bv::SceneObject* enemy);
    void OnWaveStart(int wave);

    Settings settings_;
    std::mt19937 rng_;
    // What the bot sees of the enemies' doings, a reaction time late.
    EnemySight sight_;
    // The bot's own referee, run at the start of each of its decisions.
    std::unique_ptr<LevelWatch> watch_;
    AutoplayOutcome outcome_ = AutoplayOutcome::None;
    BotIntent intent_ = BotIntent::Wait;
    int frames_ = 0;
    bool keysBound_ = false;
    Key left_, right_, up_, down_, punch_, kick_, defend_, jump_, power_;

    // Between levels.
    std::string attemptScene_;
    bool attemptHandled_ = false;
    int lossesHere_ = 0;
    std::string lossScene_;
    int levelsPlayed_ = 0;
    int screenFrames_ = 0;
    std::string pressed_;
    // Chosen at the end of a frame, pressed at the start of the next one.
    std::string pendingPress_;
    // The menu's upgrade presses: the one under way and the balance before it.
    bool shopDone_ = false;
    std::string shopPress_;
    int coinsAtPress_ = 0;

    // Fight memory.
    bv::Ref<AreaFence> fence_;
    float guardUntil_ = 0.0f;
    bv::Ref<bv::Component> guarded_;
    float nextTap_ = 0.0f;
    bool kickChain_ = false;
    const void* engaged_ = nullptr;
    int jumpKickFrames_ = -1;
    float jumpKickDir_ = 0.0f;
    float lastEnemyAttackSeen_ = -1.0f;
    // The rush being watched: who, which attack, when it was seen and where he stood last frame.
    const void* rusher_ = nullptr;
    float rushAttack_ = -1.0f;
    float rushSeen_ = 0.0f;
    float rushX_ = 0.0f;
    // The enemy struck at, his health then and since when: blows that take nothing off are missing.
    const void* struck_ = nullptr;
    int struckHp_ = 0;
    float struckSince_ = 0.0f;
    const void* approached_ = nullptr;
    float approachBest_ = 0.0f;
    float approachSince_ = 0.0f;
    float lureUntil_ = 0.0f;
    float evadeUntil_ = 0.0f;
    float evadeDir_ = 0.0f;
    float evadeDepth_ = 0.0f;
    // The one-button strategies' rhythm.
    bool mashKick_ = false;
    float turtlePunchAt_ = 0.0f;
    // Progress watch while walking on.
    float stuckSince_ = 0.0f;
    float stuckX_ = 0.0f;
    float coinsSince_ = 0.0f;
    float coinsIgnoredUntil_ = 0.0f;
    bool hadWeapon_ = false;
    std::string weaponName_;
    int lastHp_ = -1;
    // The item the bot walks to, since when, and the ones it gave up on.
    // With their life tokens: a new item made where a gone one was is not taken for it.
    using Item = std::pair<const bv::Lifetime*, std::shared_ptr<bv::LifeToken>>;
    // Seconds spent on each item so far: two crates the bot swaps between still run out of time.
    std::vector<std::pair<Item, float>> pursuits_;
    float pursuedAt_ = 0.0f;
    int pursuedFrame_ = -1;
    std::vector<Item> givenUp_;
    // Pickups are looked up now and then, not every frame.
    int pickupsAge_ = 1 << 20;
    std::vector<bv::Ref<bv::Component>> health_, weapons_, coins_, crates_;
};

/// The expert bot (no reaction time) guards no ordinary blow. Seeing every wind-up as it starts, it would
/// raise the guard on far more of them than a person gets it up for in time, and a guard held through a
/// blow in reach costs the hero his own chain and leaves his back open to the others; over several seed
/// sets it wins more keeping up its blows and guarding the heavy ones.
inline constexpr float kExpertGuardChance = 0.0f;

/// Frames an autoplay run with no --frames gets before it counts as a timeout: two hours of game time,
/// enough for the whole campaign with its restarts.
inline constexpr int kAutoplayFrameCap = 2 * 60 * 60 * 60;

/// Adds the bot to the engine (which owns it from then on), playing with the run's seed.
AutoplayBot* AddAutoplayBot(bv::Engine& engine, unsigned seed, int levels = 0, float reactionSeconds = 0.0f,
                            BotStyle style = BotStyle::Expert);
/// Runs the engine frame by frame until the bot's run has an outcome, frameCap frames have passed or
/// stop says so.
void RunAutoplay(bv::Engine& engine, AutoplayBot& bot, int frameCap,
                 const std::function<bool()>& stop = nullptr);
/// Closes the run: the CAMPAIGN line, and the exit status (a loss or a timeout fails a clean run).
int FinishAutoplay(AutoplayBot& bot, int status);

/// Exit status of an autoplay run that reached no outcome.
inline constexpr int kAutoplayTimeoutStatus = Code(ExitStatus::OutOfFrames);

}  // namespace Brawlvane
