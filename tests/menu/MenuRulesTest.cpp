// The menu's index arithmetic and the stat rows, without a scene.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/MenuRules.h"
#include "menu/UpgradeUiInfo.h"

namespace {

using namespace Brawlvane;

// Checks the menu's small calculations with tables of inputs and results: wrapping indexes and
// levels, clamping saved indexes, reading whole numbers and formatting stats. These need no
// engine. The stat row test does, because it fills real text, slider and button components and
// reads back what a player would see.
TEST(MenuRulesTest, CarouselWrapsAtBothEnds) {
    struct Case {
        int index, step, count, expected;
    } cases[] = {
        {2, 1, 3, 0},   // last hero, +1: the first
        {0, -1, 3, 2},  // first, -1: the last
        {1, 1, 3, 2},  {1, -1, 3, 0}, {0, 1, 1, 0},
        {0, -1, 1, 0}, {8, 1, 9, 0},  {0, 5, 0, 0},  // an empty list never indexes
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapIndex(c.index, c.step, c.count), c.expected)
            << c.index << " " << c.step << " " << c.count;
}

TEST(MenuRulesTest, LevelChooserWrapsAround) {
    // Levels count from 1, so the wrap goes between last and 1 and never yields 0; with a single
    // level both arrows stay on it.
    struct Case {
        int level, step, last, expected;
    } cases[] = {
        {3, 1, 3, 1},   // right arrow on the highest level: level 1
        {1, -1, 3, 3},  // left arrow on level 1: the highest
        {1, 1, 3, 2},  {2, -1, 3, 1}, {1, 1, 1, 1}, {1, -1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepLevel(c.level, c.step, c.last), c.expected)
            << c.level << " " << c.step << " " << c.last;
}

TEST(MenuRulesTest, SavedIndexOutsideTheListClampsToTheFirst) {
    EXPECT_EQ(ClampSavedIndex(2, 3, "KeyModelCharIndex"), 2);
    // With three entries the highest valid index is 2, so 3 is already outside. The result is the
    // first entry, not the nearest one.
    EXPECT_EQ(ClampSavedIndex(3, 3, "KeyModelCharIndex"), 0);
    EXPECT_EQ(ClampSavedIndex(-4, 9, "KeWeaponEquid"), 0);
    // An empty list gives 0 as well, so the result alone does not prove that there is an entry to
    // read.
    EXPECT_EQ(ClampSavedIndex(7, 0, "KeyModelWeaponIndex"), 0);
}

TEST(MenuRulesTest, ButtonArgumentsAreWholeNumbersOnly) {
    EXPECT_EQ(WholeNumber("-1"), -1);
    EXPECT_EQ(WholeNumber("+1"), 1);
    EXPECT_EQ(WholeNumber("4"), 4);
    EXPECT_FALSE(WholeNumber(""));
    EXPECT_FALSE(WholeNumber("1.5"));
    EXPECT_FALSE(WholeNumber("two"));
    // Too large for a 32-bit int: the text is refused instead of being cut down to some other
    // number.
    EXPECT_FALSE(WholeNumber("99999999999"));
}

class UpgradeRowTest : public bvtest::EngineTest {};

TEST_F(UpgradeRowTest, RowAtItsMaximumShowsItsButtonButTakesNoClick) {
    struct Case {
        float value, maximum;
        bool rowActive, shown, clickable;
    } cases[] = {
        {2.5f, 2.5f, true, true, false},  // maximum reached: shown, not clickable
        {2.0f, 2.5f, true, true, true},
        {2.0f, 2.5f, false, false, true},  // a locked hero's rows hide their buttons
    };
    // Price text and clickability follow from value against maximum, while visibility follows from
    // rowActive alone. The third case is therefore hidden yet still interactable, with its price
    // filled in.
    for (const Case& c : cases) {
        auto* row = bv::SceneObject::Create("Row");
        auto* value = bv::SceneObject::Create("Value")->AddComponent<bv::Text>();
        auto* price = bv::SceneObject::Create("Price")->AddComponent<bv::Text>();
        auto* bar = bv::SceneObject::Create("Bar")->AddComponent<bv::Slider>();
        auto* btn = bv::SceneObject::Create("Btn");
        auto* button = btn->AddComponent<bv::Button>();
        UpgradeUiInfo info{"SpawnRate", value, price, bar, btn};
        info.CreatUi(c.value, c.maximum, 35, c.rowActive);
        EXPECT_EQ(btn->activeSelf(), c.shown) << c.value;
        EXPECT_EQ(button->interactable, c.clickable) << c.value;
        EXPECT_EQ(value->text, FormatStat(c.value) + "%");
        EXPECT_EQ(price->text, c.clickable ? "35" : "MAX");
        // The slider's upper end is the stat's maximum, so 2.0 of 2.5 shows as four fifths of the
        // bar.
        EXPECT_FLOAT_EQ(bar->maxValue, c.maximum);
        EXPECT_FLOAT_EQ(bar->value, c.value);
        bv::Destroy(row);
    }
}

TEST(MenuRulesTest, StatValuesShowUpToTwoDecimals) {
    // A float cannot hold 1.7 exactly, so the value has to be rounded before the trailing zeros
    // are dropped.
    EXPECT_EQ(FormatStat(1.7f), "1.7");
    EXPECT_EQ(FormatStat(25.0f), "25");
    EXPECT_EQ(FormatStat(1.73f), "1.73");
    EXPECT_EQ(FormatStat(0.0f), "0");
}

}  // namespace
