#pragma once
// The level's wave controller: starts each arena's wave, counts the kills, sends reinforcements and then
// the bosses, drops the loot of every dead enemy, opens the wall of a beaten arena and, after the last
// wave, plays the level-complete sequence and hands over to the results screen.
#include <string>
#include <vector>

#include "engine/base/RunState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "world/EnemyManager.h"
#include "world/EnemyWave.h"

namespace Brawlvane {

class EnemyWaveSystem : public bv::Behaviour, public IEnemyAttackLimit {
public:
    float StartAllEnemyCount = 0.0f;
    float CurrentAllEnemyCount = 0.0f;
    /// How many enemies engage the hero at once.
    int MaxAttackers = 3;
    std::vector<EnemyWave> EnemyWaves;
    int currentWave = 0;
    bool activateSlowMotionOnLastHit = false;
    float effectDuration = 1.5f;
    /// After the last wave, load levelName instead of showing the results screen.
    bool loadNewLevel = false;
    std::string levelName;
    /// The in-level UI manager, found on the first frame; null in a scene without one.
    bv::Ref<bv::Component> UI;

    /// A wave's first line was sent in; the argument is the wave's index.
    static inline bv::Event<int> onWaveStart;
    /// The last wave is beaten; the level-complete sequence has begun.
    static inline bv::Event<> onLevelComplete;

    static void Messages(bv::MessageTable<EnemyWaveSystem>& m) {
        m.on("SetEnemyTactics", &EnemyWaveSystem::SetEnemyTactics)
            .on("StartNewWave", &EnemyWaveSystem::StartNewWave);
    }
    void Fields(bv::FieldVisitor& f) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    int GetMaxAttackers() const override { return MaxAttackers; }

    /// Sends in the current wave's first line.
    void StartNewWave();
    /// Whether the level-complete sequence has started.
    bool levelCompleted() const { return levelCompleted_; }

private:
    void UpdateAreaColliders();
    void onUnitDestroy(bv::SceneObject* g);
    bool allWavesCompleted() const;
    void SetEnemyTactics();
    bv::Routine LevelComplete();

    void DropLoot(bv::SceneObject* g);
    void SendReinforcements(EnemyWave& wave);
    void SendBosses(EnemyWave& wave);
    void SendToUI(const char* message, const bv::MessageArg& arg = {}) const;

    bool levelCompleted_ = false;
};

inline const bv::RunStateReset kEnemyWaveSystemRun{"EnemyWaveSystem", [] {
                                                       EnemyWaveSystem::onWaveStart.Clear();
                                                       EnemyWaveSystem::onLevelComplete.Clear();
                                                   }};

}  // namespace Brawlvane
