// The arena chooser: ten buttons named after the bosses, opened by the stored arena progress, a row as
// wide as ten buttons, and in the shipped menu a button that loads its arena at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/CacheUtils.h"
#include "game/GlobalPlayerData.h"
#include "game/LevelProgress.h"
#include "menu/ArenaUI.h"
#include "menu/FadeIn.h"

namespace {

using Brawlvane::ArenaUI;
using Brawlvane::CacheUtils;

// Builds the arena chooser in a small hand-made panel, and once through the shipped menu, then
// inspects the buttons it puts in its row. The stored "Arena" number decides how many buttons can
// be pressed, so a test writes it before the chooser is created. Make leaves the row it built in a
// shared field, and Buttons reads the live children of that row; the menu test points the same
// field at the shipped row.
class ArenaUITest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure inside a helper only returns from that helper; this wrapper makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        bv::EventSystem::Ensure();
    }

    /// A panel with a row holding a 90-unit placeholder and `extra` other children, spaced 6 apart.
    ArenaUI* Make(int extra) {
        // The batch stays open until ArenaUI has its panel, row and button template, and frames
        // run only after it is closed.
        engine->BeginBatch();
        bv::SceneObject* panel = bv::SceneObject::Create("Panel");
        panel->AddComponent<bv::RectTransform>();
        bv::SceneObject* rowObj = bv::SceneObject::Create("Row");
        rowObj->transform()->SetParent(panel->transform(), false);
        row = rowObj->AddComponent<bv::RectTransform>();
        row->sizeDelta = {300, 150};
        rowObj->AddComponent<bv::HorizontalLayoutGroup>()->spacing = 6.0f;
        // The bound is inclusive: extra = 0 still gives the placeholder. It comes first and is 90
        // wide while the others are 40, so a width taken from any other child would show.
        for (int i = 0; i <= extra; ++i) {
            bv::SceneObject* c = bv::SceneObject::Create(i == 0 ? "Placeholder" : "Old" + std::to_string(i));
            c->transform()->SetParent(rowObj->transform(), false);
            c->AddComponent<bv::RectTransform>()->sizeDelta = {i == 0 ? 90.0f : 40.0f, 120};
        }
        auto* ui = panel->AddComponent<ArenaUI>();
        ui->arenaPanel = panel;
        ui->posContainer = row;
        ui->buttonFrafab = bv::Resources::LoadTemplate("ArenaButton");
        engine->EndBatch();
        Frames(2);
        return ui;
    }
    std::vector<bv::Button*> Buttons() const {
        std::vector<bv::Button*> out;
        // Children being removed are skipped, but a live child without a Button still takes a
        // place in the list. A placeholder left behind would therefore push the count past ten.
        for (bv::Transform* c : row->transform()->children())
            if (!c->gameObject()->destroying()) out.push_back(c->gameObject()->GetComponent<bv::Button>());
        return out;
    }
    bv::RectTransform* row = nullptr;
};

TEST_F(ArenaUITest, TheStoredProgressOpensTheArenasUpToOneMore) {
    struct Case {
        int stored;
        int open;
    };
    // Open arenas are the stored number plus one, capped at ten: 2 opens three, 9 opens all ten,
    // 25 still opens ten.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{9, 10}, Case{10, 10}, Case{25, 10}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        CacheUtils::SetInt("Arena", c.stored);
        // Each pass builds a new panel and moves row to it, so Buttons never mixes in those of an
        // earlier case.
        Make(0);
        const std::vector<bv::Button*> buttons = Buttons();
        ASSERT_EQ(buttons.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            ASSERT_NE(buttons[static_cast<size_t>(i)], nullptr);
            bv::Button* b = buttons[static_cast<size_t>(i)];
            EXPECT_EQ(b->interactable, i < c.open) << "button " << i;
            // A locked arena shows its lock and the win that opens it.
            bv::Transform* lock = b->transform()->Find("Locked");
            ASSERT_NE(lock, nullptr);
            EXPECT_EQ(lock->gameObject()->activeSelf(), i >= c.open) << "button " << i;
            if (i >= c.open) {
                auto* rule = lock->Find("Rule")->gameObject()->GetComponent<bv::Text>();
                // Indexes count from 0 and arenas from 1: index 3 is Arena 4 and names Arena 2.
                // Indexes 1 and 2 both name Arena 1.
                EXPECT_EQ(rule->text, "Win Arena " + std::to_string(i > 1 ? i - 1 : 1)) << "button " << i;
                // Winning that arena, as the arena saves it, does open this one.
                const int named = i > 1 ? i - 1 : 1;
                // The value returned by the save goes straight into the rule that opens arenas, so
                // text and rule cannot drift apart. A separate key keeps the "Arena" progress
                // under test untouched.
                EXPECT_TRUE(ArenaUI::IsOpen(i, Brawlvane::SaveLevelProgress("ArenaRuleCheck", named, false)));
            }
        }
    }
}

TEST_F(ArenaUITest, TheRowFitsTenButtonsWhateverItHeld) {
    for (int extra : {0, 1, 4, 12}) {
        SCOPED_TRACE(testing::Message() << extra << " other children");
        ArenaUI* ui = Make(extra);
        EXPECT_FLOAT_EQ(ui->itemWidth, 90.0f);
        // Ten buttons of 90 with a gap of 6 each, plus one more gap: 6 + 960 = 966, however many
        // children stood there before.
        EXPECT_FLOAT_EQ(row->rect().width, 6.0f + (6.0f + 90.0f) * 10.0f);
        EXPECT_FLOAT_EQ(row->rect().height, 150.0f);
        const std::vector<bv::Button*> buttons = Buttons();
        ASSERT_EQ(buttons.size(), 10u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            bv::SceneObject* b = buttons[i]->gameObject();
            EXPECT_EQ(b->name(), "Arena" + std::to_string(i + 1));
            EXPECT_EQ(b->transform()->children()[0]->gameObject()->GetComponent<bv::Text>()->text,
                      ArenaUI::kArenaNames[i]);
        }
    }
}

TEST_F(ArenaUITest, TheMenuOpensTheChooserAndAButtonLoadsItsArenaAtOnce) {
    CacheUtils::SetInt("Arena", 2);
    std::string error;
    ASSERT_TRUE(bv::SceneManager::LoadSceneNow("SelectCharachter", error)) << error;
    Frames(2);
    auto* menu = bv::SceneObject::FindObjectOfType<Brawlvane::FadeIn>();
    ASSERT_NE(menu, nullptr);
    menu->ArenaButton();
    Frames(2);
    auto* ui = bv::SceneObject::FindObjectOfType<ArenaUI>();
    ASSERT_NE(ui, nullptr);
    // From here Buttons reads the shipped row instead of one built by Make.
    row = ui->posContainer.get();
    const std::vector<bv::Button*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    // A stored 2 opens indexes 0 to 2, so these two lines sit on either side of the limit.
    EXPECT_TRUE(buttons[2]->interactable);
    EXPECT_FALSE(buttons[3]->interactable);

    ui->closeArenaBtn->onClick.Invoke();
    EXPECT_FALSE(ui->arenaPanel->activeSelf());
    menu->ArenaButton();
    Frames(1);

    // The button pointers were taken before the panel was closed, so this relies on closing and
    // reopening to keep the same buttons. Index 2 leads to Arena3.
    buttons[2]->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(bv::SceneManager::GetActiveSceneName(), "Arena3");
}

}  // namespace
