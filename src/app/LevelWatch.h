#pragma once
/// Watches the levels of a run as a referee would, whoever plays them (the bot, a replayed recording):
/// kills, coins picked up, the area reached, and how each attempt ended. It prints one SUMMARY line per
/// attempt and keeps the campaign's totals for the closing CAMPAIGN line.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class EnemyWaveSystem;
class LevelInit;
class UIManager;

enum class AutoplayOutcome { None, Complete, GameOver, Timeout };
const char* AutoplayOutcomeName(AutoplayOutcome outcome);

/// One attempt at a level, as reported on its SUMMARY line.
struct LevelAttempt {
    std::string scene;
    AutoplayOutcome outcome = AutoplayOutcome::None;
    int frames = 0;
    int kills = 0;
    int coins = 0;
    int hp = 0;
    /// Crates and chests opened.
    int crates = 0;
    /// Area (wave) the hero was in, from 1.
    int area = 0;
};

class LevelWatch : public bv::EngineSystem {
public:
    explicit LevelWatch(bool print = true);
    ~LevelWatch() override;
    LevelWatch(const LevelWatch&) = delete;
    LevelWatch& operator=(const LevelWatch&) = delete;

    void OnCleanup() override;

    /// The attempt under way (or the one that just ended).
    const LevelAttempt& attempt() const { return attempt_; }
    /// Whether the current scene is a level: it has a LevelInit, or a hero to play.
    bool inLevel() const { return static_cast<bool>(level_) || heroSeen_; }
    /// A level attempt is under way.
    bool attempting() const { return inLevel() && !decided(); }
    LevelInit* level() const { return level_.get(); }
    /// The attempt has an outcome; it stays so until the next level scene starts.
    bool decided() const { return attempt_.outcome != AutoplayOutcome::None; }
    /// Ends an attempt still under way as a timeout (the frames ran out) and prints it.
    void CloseOpenAttempt();

    int levelsWon() const { return won_; }
    int deaths() const { return deaths_; }
    int coinsWon() const { return coinsWon_; }
    /// CAMPAIGN levels=<won>/<total> deaths=<n> frames=<n> coins=<n>.
    void PrintCampaign(int totalLevels) const;

private:
    void StartAttempt();
    void Decide(AutoplayOutcome outcome);
    void Sample();
    UIManager* UI();

    bool print_;
    std::string sceneName_;
    bool sceneChanged_ = true;
    bv::Ref<LevelInit> level_;
    bv::Ref<EnemyWaveSystem> waves_;
    bv::Ref<bv::SceneObject> hero_;
    bv::Ref<UIManager> ui_;
    bool heroSeen_ = false;
    int missingHeroFrames_ = 0;
    int cratesBefore_ = 0;
    bool completeSeen_ = false;
    LevelAttempt attempt_;
    int won_ = 0;
    int deaths_ = 0;
    int coinsWon_ = 0;
};

/// Number of story levels: the level scenes "Level1" … up to the first number with no scene.
int CountStoryLevels();

}  // namespace Brawlvane
