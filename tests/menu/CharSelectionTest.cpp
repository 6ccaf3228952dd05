// The portrait selection screen: keyboard steps without wrap, locked heroes refused, Continue leaves.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/CacheUtils.h"
#include "game/GlobalPlayerData.h"
#include "menu/CharSelection.h"
#include "menu/UICharSelectionPortrait.h"

namespace {

using namespace Brawlvane;

// Loads the shipped portrait screen and feeds it stick values directly, then checks both the
// selected index and the player data handed to the game. What is bought must be stored before the
// screen opens. A choice counts only if the hero is unlocked, and leaving goes through a fade that
// needs frames to run.
class CharSelectionTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        bv::EventSystem::Ensure();
    }
    CharSelection* Open() {
        std::string error;
        EXPECT_TRUE(bv::SceneManager::LoadSceneNow("CharSelection", error)) << error;
        Frames(2);
        return bv::SceneObject::FindObjectOfType<CharSelection>();
    }
};

TEST_F(CharSelectionTest, StickStepsOncePerPushWithoutWrapAndSkipsNothingLocked) {
    CacheUtils::SetBool("Brakka", true);  // bought; the third hero is not
    CharSelection* screen = Open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->portraits.size(), 3u);
    // Keyboard input: the first portrait is taken at once and Continue shows.
    EXPECT_EQ(screen->SelectedIndex(), 0);
    EXPECT_TRUE(screen->ContinueButton->activeSelf());
    // A step is taken only when the stick leaves the centre: the second 1 in a row changes
    // nothing, and a 0 has to come before the next push counts. Pushing left on index 0 stays
    // there, and pushing right from 1 stays at 1 because hero 2 is locked.
    struct Step {
        float x;
        int selected;
    } steps[] = {{-1, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 1}, {1, 1} /* locked third */, {0, 1}, {-1, 0}, {0, 0}};
    for (const Step& s : steps) {
        screen->OnInputEvent({s.x, 0});
        EXPECT_EQ(screen->SelectedIndex(), s.selected) << s.x;
    }
    // The table ended with the stick centred on index 0, so this push counts and selects index 1.
    screen->OnInputEvent({1, 0});
    EXPECT_EQ(GlobalPlayerData::name, "Brakka");
    EXPECT_EQ(GlobalPlayerData::Player1Prefab.name(), "HeroBrakka");
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyModelCharIndex), 1);
    EXPECT_TRUE(screen->portraits[2]->locked());
    // A refused choice returns false and must leave the earlier hero in the shared player data.
    EXPECT_FALSE(screen->portraits[2]->Choose());
    EXPECT_EQ(GlobalPlayerData::name, "Brakka");
}

TEST_F(CharSelectionTest, ContinueFadesOutAndLoadsTheMenu) {
    CharSelection* screen = Open();
    ASSERT_TRUE(screen);
    screen->OnContinue();
    // The scene changes only after the fade, so the test waits up to 120 frames for it.
    ASSERT_TRUE(
        FramesUntil([] { return bv::SceneManager::GetActiveSceneName() == "SelectCharachter"; }, 120));
}

}  // namespace
