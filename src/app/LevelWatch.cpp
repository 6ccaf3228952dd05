#include "app/LevelWatch.h"

#include <algorithm>
#include <cstdio>

#include "combat/PlayerCombat.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "game/HealthSystem.h"
#include "ui/UIManager.h"
#include "world/EnemyActions.h"
#include "world/EnemyWaveSystem.h"
#include "world/LevelInit.h"
#include "world/LootStats.h"

namespace Brawlvane {

namespace {

// A hero gone this long (a fall into the kill box) has lost the attempt.
constexpr int kMissingHeroFrames = 60;

bool ScreenShown(const UIManager* ui, const char* name) {
    if (!ui) return false;
    for (const UI_Screen& s : ui->UIMenus)
        if (s.UI_Name == name)
            if (const bv::SceneObject* o = s.UI_Gameobject.get(); o && o->activeInHierarchy()) return true;
    return false;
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

LevelWatch::LevelWatch(bool print) : print_(print) {
    EnemyActions::OnUnitDestroy.Add(this, [this](bv::SceneObject*) {
        if (inLevel() && !decided()) ++attempt_.kills;
    });
    EnemyWaveSystem::onLevelComplete.Add(this, [this] { completeSeen_ = true; });
    // A restart loads the same scene again: the load, not the name, starts an attempt.
    bv::SceneManager::sceneLoaded.Add(this, [this](const std::string&) { sceneChanged_ = true; });
}

LevelWatch::~LevelWatch() {
    EnemyActions::OnUnitDestroy.Remove(this);
    EnemyWaveSystem::onLevelComplete.Remove(this);
    bv::SceneManager::sceneLoaded.Remove(this);
}

void LevelWatch::StartAttempt() {
    sceneName_ = bv::SceneManager::GetActiveSceneName();
    level_ = bv::SceneObject::FindObjectOfType<LevelInit>();
    waves_ = bv::SceneObject::FindObjectOfType<EnemyWaveSystem>();
    hero_ = nullptr;
    ui_ = nullptr;
    heroSeen_ = false;
    missingHeroFrames_ = 0;
    completeSeen_ = false;
    attempt_ = LevelAttempt{};
    attempt_.scene = sceneName_;
    cratesBefore_ = LootStats::Opened();
}

void LevelWatch::OnCleanup() {
    // A scene left with its attempt undecided (the pause screen's menu button) is not reported.
    if (sceneChanged_) {
        sceneChanged_ = false;
        StartAttempt();
    }
    if (decided()) return;
    Sample();
}

UIManager* LevelWatch::UI() {
    // The UI root is made by the level's start-up; look for it until it is there.
    if (!ui_) ui_ = static_cast<UIManager*>(FindUIManager());
    return ui_.get();
}

void LevelWatch::Sample() {
    bv::SceneObject* hero = hero_.get();
    if (!hero && !completeSeen_) {
        hero = bv::SceneObject::FindWithTag("Player");
        hero_ = hero;
    }
    const bool here = hero && !hero->destroying();
    if (!here && !heroSeen_) return;  // not a level, or its hero is not in yet
    heroSeen_ = true;
    ++attempt_.frames;
    attempt_.crates = LootStats::Opened() - cratesBefore_;
    if (const UIManager* ui = UI(); ui && ui->collectIndex > attempt_.coins)
        attempt_.coins = ui->collectIndex;
    // A level behind a boss intro switches its waves on only when the intro is over.
    if (!waves_) waves_ = bv::SceneObject::FindObjectOfType<EnemyWaveSystem>();
    if (const EnemyWaveSystem* waves = waves_.get(); waves && !waves->EnemyWaves.empty())
        attempt_.area = std::min(waves->currentWave, static_cast<int>(waves->EnemyWaves.size()) - 1) + 1;

    if (here) {
        missingHeroFrames_ = 0;
        const auto* health = hero->GetComponent<HealthSystem>();
        const auto* combat = hero->GetComponent<PlayerCombat>();
        if (health) attempt_.hp = health->CurrentHp;
        if ((combat && combat->isDead) || (health && health->CurrentHp <= 0))
            return Decide(AutoplayOutcome::GameOver);
    } else if (!completeSeen_ && ++missingHeroFrames_ >= kMissingHeroFrames) {
        // Gone without a win (a fall into the kill box).
        return Decide(AutoplayOutcome::GameOver);
    }
    // Won once the results screen is up: the coins picked up after the last blow count too.
    if (completeSeen_ && ScreenShown(UI(), "LevelComplete")) Decide(AutoplayOutcome::Complete);
}

void LevelWatch::Decide(AutoplayOutcome outcome) {
    attempt_.outcome = outcome;
    if (outcome == AutoplayOutcome::GameOver) attempt_.hp = 0;
    if (outcome == AutoplayOutcome::Complete) {
        ++won_;
        coinsWon_ += attempt_.coins;
    } else if (outcome == AutoplayOutcome::GameOver) {
        ++deaths_;
    }
    if (!print_) return;
    std::printf("SUMMARY scene=%s outcome=%s frames=%d kills=%d coins=%d hp=%d crates=%d area=%d\n",
                attempt_.scene.c_str(), AutoplayOutcomeName(outcome), attempt_.frames, attempt_.kills,
                attempt_.coins, attempt_.hp, attempt_.crates, attempt_.area);
    std::fflush(stdout);
}

void LevelWatch::CloseOpenAttempt() {
    if (inLevel() && !decided()) Decide(AutoplayOutcome::Timeout);
}

void LevelWatch::PrintCampaign(int totalLevels) const {
    std::printf("CAMPAIGN levels=%d/%d deaths=%d frames=%d coins=%d\n", won_, totalLevels, deaths_,
                bv::Time::frameCount, coinsWon_);
    std::fflush(stdout);
}

int CountStoryLevels() {
    int n = 0;
    while (bv::SceneManager::SceneExists("Level" + std::to_string(n + 1))) ++n;
    return n;
}

}  // namespace Brawlvane
