// What one run leaves in the program-wide state is gone when the next engine starts.
#include <gtest/gtest.h>

#include <memory>

#include "EngineTest.h"
#include "engine/base/Application.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "game/GlobalPlayerData.h"
#include "game/HealthSystem.h"
#include "game/InputManager.h"
#include "game/UnitRegistry.h"
#include "world/EnemyActions.h"
#include "world/EnemyWaveSystem.h"
#include "world/LootStats.h"

namespace {

using namespace Brawlvane;

class RunStateTest : public bvtest::EngineTest {};

// Dirties the static state under one engine, replaces the engine, then checks for starting values
// and silent events.
TEST_F(RunStateTest, ANewEngineStartsFromWhatNoEarlierRunLeft) {
    // Counts calls over the whole test and is not reset, so the final check for 0 also requires
    // that none of these events fired under the first engine. Its address is the key each listener
    // is added with.
    int calls = 0;
    const auto leaveTraces = [&] {
        GlobalPlayerData::health = 99.0f;
        GlobalPlayerData::name = "Vesper";
        bv::Time::timeScale = 0.25f;
        UnitRegistry::enemies.emplace_back(bv::SceneObject::Create("Thug"));
        HealthSystem::onHealthChange.Add(&calls, [&](float, bv::SceneObject*) { ++calls; });
        InputManager::onCombatInputEvent.Add(&calls, [&](INPUTACTION) { ++calls; });
        EnemyActions::OnUnitDestroy.Add(&calls, [&](bv::SceneObject*) { ++calls; });
        EnemyWaveSystem::onLevelComplete.Add(&calls, [&] { ++calls; });
        InputManager::OnDefendButtonPress(true);
        LootStats::ContainerOpened();
        bv::Application::Quit();
    };
    leaveTraces();
    // Lets the first engine run on, so that the frame count has something to lose before it is
    // checked for 0.
    Frames(3);

    // The old engine must be gone before the new one is built. Assignment alone would construct
    // the new engine first and tear the old one down afterwards, on top of the new one's state.
    engine.reset();
    engine = std::make_unique<bv::Engine>();

    EXPECT_FLOAT_EQ(GlobalPlayerData::health, 25.0f);
    EXPECT_EQ(GlobalPlayerData::name, "");
    EXPECT_FLOAT_EQ(bv::Time::timeScale, 1.0f);
    EXPECT_EQ(bv::Time::frameCount, 0);
    EXPECT_TRUE(UnitRegistry::enemies.empty());
    EXPECT_FALSE(InputManager::isDefendKeyDown());
    EXPECT_EQ(LootStats::Opened(), 0);
    EXPECT_FALSE(bv::Application::quitRequested());
    // Raises each event that got a listener above. The null objects are harmless to those
    // listeners, which ignore their arguments and only count.
    HealthSystem::onHealthChange.Invoke(1.0f, nullptr);
    InputManager::onCombatInputEvent.Invoke(INPUTACTION::PUNCH);
    EnemyActions::OnUnitDestroy.Invoke(nullptr);
    EnemyWaveSystem::onLevelComplete.Invoke();
    EXPECT_EQ(calls, 0) << "a listener of the last run was called";
}

}  // namespace
