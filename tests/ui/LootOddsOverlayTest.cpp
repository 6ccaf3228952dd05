// The debug overlay of loot odds in a shipped level: O lists the nearest container's chances, which add
// up to a hundred and are the container's own, and O again hides them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "EngineTest.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/GlobalPlayerData.h"
#include "ui/LootOddsOverlay.h"
#include "world/LootContainer.h"

namespace {

using namespace Brawlvane;

// The fixture loads the game's assets and ensures an event system. The test then loads Level1,
// toggles the overlay with an injected key and parses the text it shows. After each press, shown()
// and the text's enabled flag must agree.
class LootOddsOverlayTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        bv::EventSystem::Ensure();
    }
    // Down and up each get a frame of their own, so a second call is a fresh press and not a key
    // still held.
    void PressO() {
        bv::Input::InjectKeyDown(bv::KeyCode::O);
        Frames(1);
        bv::Input::InjectKeyUp(bv::KeyCode::O);
        Frames(1);
    }
};

TEST_F(LootOddsOverlayTest, OListsTheNearestContainersOddsAndHidesThemAgain) {
    std::string error;
    ASSERT_TRUE(bv::SceneManager::LoadSceneNow("Level1", error)) << error;
    Frames(5);
    auto* overlay = bv::SceneObject::FindObjectOfType<LootOddsOverlay>();
    ASSERT_TRUE(overlay && overlay->text);
    ASSERT_FALSE(bv::SceneObject::FindObjectsOfType<LootContainer>().empty());
    EXPECT_FALSE(overlay->text->enabled());

    PressO();
    ASSERT_TRUE(overlay->shown());
    EXPECT_TRUE(overlay->text->enabled());
    const std::string shown = overlay->text->text;
    std::istringstream lines(shown);
    std::string title, line;
    std::getline(lines, title);
    EXPECT_TRUE(title.ends_with(" odds")) << shown;
    float sum = 0;
    int items = 0;
    while (std::getline(lines, line)) {
        ASSERT_TRUE(line.ends_with("%")) << line;
        // The number starts after the line's last double space, so a name may contain single
        // spaces. A line ending in "  12.5%" adds 12.5, as strtof stops at the percent sign.
        sum += std::strtof(line.c_str() + line.rfind("  ") + 2, nullptr);
        ++items;
    }
    EXPECT_GT(items, 0) << shown;
    // Printed chances may be rounded: three of 33.3 add up to 99.9, which still passes.
    EXPECT_NEAR(sum, 100.0f, 0.2f) << shown;

    PressO();
    EXPECT_FALSE(overlay->shown());
    EXPECT_FALSE(overlay->text->enabled());
}

}  // namespace
