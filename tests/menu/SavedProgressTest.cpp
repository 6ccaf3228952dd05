// A run that starts in a level, not in the menu: a fresh store still gets its first-open defaults, and
// the saved hero, upgrades, unlocks and equipped weapon reach the level.
#include <gtest/gtest.h>

#include <string>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "game/CacheUtils.h"
#include "game/GlobalPlayerData.h"
#include "game/HealthSystem.h"
#include "game/WeaponPickup.h"
#include "game/WeaponState.h"
#include "menu/SavedProgress.h"
#include "world/LootItemHaveBuy.h"

namespace {

using namespace Brawlvane;

// Each test writes the saved keys it needs into the store, runs the launch step, loads a level
// directly and then checks what arrived there. The path under test runs from CacheUtils through
// SavedProgress::AtLaunch into GlobalPlayerData, and from there to the objects in the scene.
class SavedProgressTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
    }
    void StartIn(const std::string& scene) {
        // Must come before the scene load, so that the level's objects find the saved progress
        // already in place when they start.
        SavedProgress::AtLaunch();
        std::string error;
        ASSERT_TRUE(bv::SceneManager::LoadSceneNow(scene, error)) << error;
        Frames(3);
    }
};

TEST_F(SavedProgressTest, AFreshStoreGetsItsDefaultsOnceWhateverSceneComesFirst) {
    ASSERT_NO_FATAL_FAILURE(StartIn("Level1"));
    EXPECT_TRUE(CacheUtils::GetBool(CacheUtils::GameOpenFirst));
    EXPECT_TRUE(CacheUtils::GetBool(CacheUtils::KeySound)) << "a level started on a fresh store is heard";
    EXPECT_TRUE(CacheUtils::GetBool(CacheUtils::KeyMusic));
    // The next launch reads the switches instead of flipping them again.
    CacheUtils::SetBool(CacheUtils::KeyMusic, false);
    // False means this launch applied no first-open defaults. Music off and sound on tell the
    // faults apart: a second flip would change both, and setting the defaults again would turn
    // music back on.
    EXPECT_FALSE(SavedProgress::AtLaunch());
    EXPECT_FALSE(CacheUtils::GetBool(CacheUtils::KeyMusic));
    EXPECT_TRUE(CacheUtils::GetBool(CacheUtils::KeySound));
}

TEST_F(SavedProgressTest, TheSavedHeroUpgradesAndEquippedWeaponReachALevelStartedDirectly) {
    const struct {
        const char* chosen;
        bool bought;
        int index;
        const char* handed;  // an unbought hero (an edited store) is never handed over
        int maxHp;
    } cases[] = {{"Brakka", true, 1, "Brakka", 43}, {"Vesper", false, 2, "Kade", 25}};
    // Both heroes get a stored Health of 43. Brakka is bought and enters with 43; Vesper is not,
    // so Kade enters with 25, which shows that the refused hero's upgrade is not carried over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Without this, Brakka's keys from the first case would still be stored during the second.
        CacheUtils::DeleteAllKey();
        // Marks the store as already opened, so AtLaunch keeps the values written below.
        CacheUtils::SetBool(CacheUtils::GameOpenFirst, true);
        CacheUtils::SetBool(c.chosen, c.bought);
        CacheUtils::SetInt(CacheUtils::KeyModelCharIndex, c.index);
        CacheUtils::SetBool(CacheUtils::UpgradeKey(CacheUtils::PrefixIsFirst, c.chosen, "Health"), true);
        CacheUtils::SetFloat(CacheUtils::UpgradeKey(CacheUtils::PrefixWeigh, c.chosen, "Health"), 43.0f);
        CacheUtils::SetBool("Axe", true);
        CacheUtils::SetInt(CacheUtils::KeyWeaponEquid, 2);
        ASSERT_NO_FATAL_FAILURE(StartIn("Level1"));

        EXPECT_EQ(GlobalPlayerData::name, c.handed);
        bv::SceneObject* hero = bv::SceneObject::FindWithTag("Player");
        ASSERT_TRUE(hero);
        auto* health = hero->GetComponent<HealthSystem>();
        ASSERT_TRUE(health);
        EXPECT_EQ(health->MaxHp, c.maxHp);
        // The equipped index 2 has to resolve to the axe unlocked above.
        ASSERT_EQ(GlobalPlayerData::WeaponPrefab.name(), "PickupAxe");
        auto* pickup = GlobalPlayerData::WeaponPrefab.root()->GetComponent<WeaponPickup>();
        ASSERT_TRUE(pickup && pickup->weapon);
        EXPECT_TRUE(pickup->weapon->isUnlock);
        auto* crate = bv::SceneObject::FindObjectOfType<LootItemHaveBuy>();
        ASSERT_TRUE(crate);
        // The level's crate must offer the same equipped weapon.
        EXPECT_EQ(crate->lootItem.name(), "PickupAxe");
    }
}

}  // namespace
