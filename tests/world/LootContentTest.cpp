// The shipped containers: every story level has several, with a bought-weapon crate near the start; the
// training ground has its test chest; and every container reaches up to where the hero's blows land.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "combat/PlayerCombat.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "world/BossIntro.h"
#include "world/BreakableObject.h"
#include "world/LootItemHaveBuy.h"
#include "world/TestChest.h"
#include "world/TreasureChest.h"

namespace {

using namespace Brawlvane;

class LootContentTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal assertion in a helper leaves only that helper. The macro makes this method
        // return too, instead of going on without the assets.
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        // A boss level's playable part waits for its intro; this run has seen it already.
        Brawlvane::BossIntro::isLoadIntro = false;
    }
    // Takes one component per object. The pointers hold only until the next scene load, so each
    // level collects its own.
    template <typename T>
    static std::vector<T*> All() {
        std::vector<T*> out;
        bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* o) {
            if (auto* c = o->GetComponent<T>()) out.push_back(c);
        });
        return out;
    }
    static std::vector<std::string> StoryLevels() {
        std::vector<std::string> out;
        // The whole file name must match: "Level2.json" counts, "TestLevel.json" does not. The
        // stem, here "Level2", is the name the scene manager loads by.
        const std::regex level("Level[0-9]+\\.json");
        for (const auto& f : std::filesystem::directory_iterator(bv::Resources::AssetRoot() + "/scenes"))
            if (std::regex_match(f.path().filename().string(), level))
                out.push_back(f.path().stem().string());
        return out;
    }
};

TEST_F(LootContentTest, EveryStoryLevelHasCratesAndABoughtWeaponCrateNearTheStart) {
    const std::vector<std::string> levels = StoryLevels();
    // Without a lower bound, an empty list would skip the loop below and the test would pass with
    // nothing checked.
    ASSERT_GE(levels.size(), 2u);
    for (const std::string& name : levels) {
        SCOPED_TRACE(name);
        std::string error;
        ASSERT_TRUE(bv::SceneManager::LoadSceneNow(name, error)) << error;
        Frames(2);
        // Every kind of container counts towards the five, including the crates and the one weapon
        // crate checked next. Three crates and a weapon crate thus still leave one to be of any
        // kind.
        EXPECT_GE(All<LootContainer>().size(), 5u);
        EXPECT_GE(All<BreakableObject>().size(), 3u);
        const auto weaponCrates = All<LootItemHaveBuy>();
        ASSERT_EQ(weaponCrates.size(), 1u);
        const bv::SceneObject* spawn = bv::SceneObject::Find("PlayerSpawnPoint");
        ASSERT_TRUE(spawn);
        EXPECT_LT(
            bv::Vector3::Distance(weaponCrates[0]->transform()->position(), spawn->transform()->position()),
            8.0f);
        // A total of 0 would mean that no entry has a chance, and the crate would fall back to its
        // first one.
        for (BreakableObject* crate : All<BreakableObject>()) EXPECT_GT(crate->accumulatedWeight, 0.0);
    }
}

TEST_F(LootContentTest, TrainingGroundHasItsTestChest) {
    std::string error;
    ASSERT_TRUE(bv::SceneManager::LoadSceneNow("Training", error)) << error;
    Frames(2);
    const auto chests = All<TestChest>();
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_GT(chests[0]->totalChane, 0.0f);
    EXPECT_EQ(chests[0]->gameObject()->layer(), bv::ProjectSettings::NameToLayer("DestroyableObject"));
}

TEST_F(LootContentTest, EveryContainerReachesTheHeightOfEveryPunchAndKick) {
    bv::Template hero = bv::Resources::LoadTemplate("Hero");
    ASSERT_TRUE(hero);
    const auto* combat = hero.root()->GetComponent<PlayerCombat>();
    ASSERT_TRUE(combat);
    std::vector<PlayerCombat::Attack> blows = combat->PunchCombo;
    // Works on a copy of the punch list, so the kicks are not added to the hero template's own
    // combo.
    blows.insert(blows.end(), combat->KickCombo.begin(), combat->KickCombo.end());
    for (const char* name : {"Crate", "Chest", "WeaponCrate", "TestChest"}) {
        SCOPED_TRACE(name);
        bv::Template t = bv::Resources::LoadTemplate(name);
        ASSERT_TRUE(t);
        ASSERT_TRUE(t.root()->GetComponent<LootContainer>());
        const auto* box = t.root()->GetComponent<bv::BoxCollider>();
        ASSERT_TRUE(box);
        const float top = box->center().y + box->size().y / 2.0f;
        // The container must overlap the lower edge of each blow by more than 0.1. A blow at
        // height 1.2 with size 0.6 starts at 1.2 - 0.3 = 0.9, so the top has to lie above 1.0.
        for (const auto& b : blows)
            EXPECT_GT(top, b->collHeight - b->CollSize / 2.0f + 0.1f) << b->animTrigger;
    }
}

}  // namespace
