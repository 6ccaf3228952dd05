// The shipped menu scene driven as a player would: buying, upgrading, the audio switch, the quit dialog,
// keyboard focus, and the whole shop replay ending in a level that uses what was bought.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/AudioPlayer.h"
#include "game/AudioVolume.h"
#include "game/CacheUtils.h"
#include "game/CharacterStats.h"
#include "game/GlobalAudioPlayer.h"
#include "game/GlobalPlayerData.h"
#include "game/HealthSystem.h"
#include "game/WeaponPickup.h"
#include "game/WeaponState.h"
#include "menu/FadeIn.h"
#include "ui/ExitGameScr.h"
#include "world/LootItemHaveBuy.h"

namespace {

using namespace Brawlvane;

// Opens the shipped menu scene on a prepared store and drives it through its methods, key presses
// or a recorded script. Results are read from three places: the menu's fields and widgets, the
// stored keys, and the player data passed on to the levels. The menu reads the store while it
// opens, so coins, progress and saved indexes must be written before Open is called. Global state
// such as the time scale outlives a scene and is put back around each test.
class MenuSceneTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        bv::EventSystem::Ensure();
        // The time scale is global and the quit dialog sets it to 0, so a test that stops halfway
        // could otherwise freeze the next one.
        bv::Time::timeScale = 1.0f;
    }
    void TearDown() override {
        bv::Time::timeScale = 1.0f;
        EngineTest::TearDown();
    }
    // Each call loads the scene anew, so a table of cases can change the store and open the menu
    // again. Pointers from an earlier call must not be used afterwards.
    FadeIn* Open() {
        std::string error;
        EXPECT_TRUE(bv::SceneManager::LoadSceneNow("SelectCharachter", error)) << error;
        Frames(2);
        return bv::SceneObject::FindObjectOfType<FadeIn>();
    }
    // Press and release each get a frame of their own, so two calls in a row count as two separate
    // presses and not as one held key.
    void Key(bv::KeyCode key) {
        bv::Input::InjectKeyDown(key);
        Frames(1);
        bv::Input::InjectKeyUp(key);
        Frames(1);
    }
    // Returns -1 when there is no player or source, which keeps that apart from a player that has
    // played nothing.
    int SoundsPlayed() {
        AudioPlayer* p = GlobalAudioPlayer::audioPlayer.get();
        bv::AudioSource* s = p ? p->source.get() : nullptr;
        return s ? s->oneShotCount() : -1;
    }
};

TEST_F(MenuSceneTest, FreshStoreOpensOnLevelOneWithMusicAndSoundOn) {
    FadeIn* menu = Open();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->level, 1);
    EXPECT_EQ(menu->lastLevel, 1);
    EXPECT_EQ(menu->loadSceneName, "");
    // These keys were not written by the test: opening the menu on an empty store fills in its
    // defaults.
    EXPECT_TRUE(CacheUtils::GetBool(CacheUtils::KeySound));
    EXPECT_TRUE(CacheUtils::GetBool(CacheUtils::KeyMusic));
    EXPECT_TRUE(CacheUtils::GetBool(CacheUtils::GameOpenFirst));
    EXPECT_FALSE(menu->isactive);
    // The first hero and the first weapon are handed over before anything is pressed.
    EXPECT_EQ(GlobalPlayerData::name, "Kade");
    EXPECT_EQ(GlobalPlayerData::Player1Prefab.name(), "Hero");
    ASSERT_TRUE(GlobalPlayerData::PlayerHUDPortrait);
    EXPECT_EQ(GlobalPlayerData::PlayerHUDPortrait->width(), 128);
    EXPECT_EQ(GlobalPlayerData::WeaponPrefab.name(), "PickupClub");
    EXPECT_EQ(menu->_weapons.size(), 9u);
    EXPECT_GE(menu->_characters.size(), 3u);
    // The popups the wheel and the arena chooser fill.
    ASSERT_TRUE(menu->FreeGift && menu->arenaPanel);
    menu->PopupFreeGift();
    EXPECT_TRUE(bv::SceneObject::Find("FreeGiftPanel"));
    menu->ArenaButton();
    EXPECT_TRUE(bv::SceneObject::Find("ArenaPanel"));
}

TEST_F(MenuSceneTest, HeroesEachHaveTheirOwnLookPortraitStatsAndAPriceToSaveFor) {
    FadeIn* menu = Open();
    ASSERT_TRUE(menu);
    std::set<std::string> templates;
    std::set<const bv::Sprite*> portraits;
    // Starting below zero lets the first hero's price of 0 pass the strict comparison. Prices must
    // then rise from one hero to the next, with no two equal.
    int lastPrice = -1;
    for (const auto& model : menu->_characters) {
        const PlayerName& hero = model->GetComponent<CharacterStats>()->playerNames;
        EXPECT_GT(hero._price, lastPrice) << hero._name;
        lastPrice = hero._price;
        EXPECT_EQ(hero.upgradeInfos.size(), 5u) << hero._name;
        ASSERT_TRUE(hero._prefabObj) << hero._name;
        templates.insert(hero._prefabObj.name());
        ASSERT_TRUE(hero._HUDPortraits) << hero._name;
        portraits.insert(hero._HUDPortraits);
        // Drawn from the model: many colours inside the frame, not a plain disc.
        std::set<std::uint32_t> colours;
        const auto& px = hero._HUDPortraits->texture.rgba;
        // Four bytes make a pixel. Only fully opaque ones count, so blended edges cannot inflate
        // the number of colours, and the three colour bytes are packed into one integer for the
        // set.
        for (std::size_t i = 0; i + 3 < px.size(); i += 4)
            if (px[i + 3] == 255) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
        EXPECT_GT(colours.size(), 20u) << hero._name;
    }
    EXPECT_EQ(menu->_characters.front()->GetComponent<CharacterStats>()->playerNames._price, 0);
    // A set drops duplicates, so equal sizes mean that no two heroes share a template or, below, a
    // portrait.
    EXPECT_EQ(templates.size(), menu->_characters.size());
    EXPECT_EQ(portraits.size(), menu->_characters.size());
}

TEST_F(MenuSceneTest, LockedWeaponIsBoughtOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int coins;
        bool bought;
    } cases[] = {{300, true}, {250, true}, {249, false}, {-20, false}};
    // The Axe costs 250, so the table covers more than enough, exactly enough, one coin short and
    // a negative balance.
    for (const Case& c : cases) {
        // The store is wiped first; otherwise the Axe bought in one case would still be owned in
        // the next.
        CacheUtils::DeleteAllKey();
        CacheUtils::SetInt(CacheUtils::KeyCoins, c.coins);
        FadeIn* menu = Open();
        ASSERT_TRUE(menu);
        // Switches the selection from heroes to weapons. Without this call SelectModel would move
        // through the heroes.
        menu->OpenCloseStateMenu();
        menu->SelectModel(2);
        ASSERT_EQ(menu->shownWeapon()->weaponName._name, "Axe");
        menu->UnlockCharacter();
        EXPECT_EQ(CacheUtils::GetBool("Axe"), c.bought) << c.coins;
        // A purchase takes exactly the price, 300 to 50 and 250 to 0; a refusal leaves the balance
        // alone, even below zero.
        EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), c.bought ? c.coins - 250 : c.coins) << c.coins;
        // Buying equips at once.
        EXPECT_EQ(CacheUtils::GetInt("KeWeaponEquid"), c.bought ? 2 : 0) << c.coins;
        EXPECT_EQ(GlobalPlayerData::WeaponPrefab.name(), c.bought ? "PickupAxe" : "PickupClub") << c.coins;
        // A second press never charges again.
        menu->UnlockCharacter();
        EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), c.bought ? c.coins - 250 : c.coins) << c.coins;
    }
}

TEST_F(MenuSceneTest, LockedHeroIsShownButNeverHandedOver) {
    // One coin short of the hero's price of 1500, so the first attempt is refused and a single
    // added coin decides the second.
    CacheUtils::SetInt(CacheUtils::KeyCoins, 1499);
    FadeIn* menu = Open();
    ASSERT_TRUE(menu);
    menu->SelectModel(1);
    ASSERT_EQ(menu->shownHero()->playerNames._name, "Brakka");
    EXPECT_FALSE(menu->_playBtn->activeSelf());
    // Looking at a locked hero leaves the previously handed over one in place.
    EXPECT_EQ(GlobalPlayerData::name, "Kade");
    menu->UnlockCharacter();
    EXPECT_EQ(GlobalPlayerData::name, "Kade");
    // Adds one coin through the menu, so the balance reaches 1500 and the purchase brings it to 0.
    menu->SetOrangeCount(1);
    menu->UnlockCharacter();
    EXPECT_EQ(GlobalPlayerData::name, "Brakka");
    EXPECT_EQ(GlobalPlayerData::Player1Prefab.name(), "HeroBrakka");
    EXPECT_TRUE(menu->_playBtn->activeSelf());
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), 0);
}

TEST_F(MenuSceneTest, SavedIndexesOutsideTheListsClamp) {
    // Too high and negative are both covered, and all three indexes fall back to 0 separately.
    CacheUtils::SetInt(CacheUtils::KeyModelCharIndex, 17);
    CacheUtils::SetInt(CacheUtils::KeyModelWeaponIndex, -3);
    CacheUtils::SetInt(CacheUtils::KeyWeaponEquid, 40);
    FadeIn* menu = Open();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->ind, 0);
    EXPECT_EQ(menu->indWeapon, 0);
    EXPECT_EQ(menu->indEquid, 0);
    EXPECT_EQ(GlobalPlayerData::WeaponPrefab.name(), "PickupClub");
}

TEST_F(MenuSceneTest, LevelChooserShowsLockedLevelsWithTheirRuleAndPlaysOnlyOpenOnes) {
    // A stored 0 still starts on level 1. Wrapping runs over all ten levels and not just the open
    // ones: from 3, three steps back go 2, 1, 10, and 10 is shown locked with level 9 as its rule.
    const struct {
        int stored;
        int steps;  // presses of ">" (negative: "<")
        int level;
        const char* rule;  // null: open
    } cases[] = {{0, 0, 1, nullptr},       {0, 1, 2, "Win Level 1"},   {3, 0, 3, nullptr},
                 {3, 1, 4, "Win Level 3"}, {3, -3, 10, "Win Level 9"}, {3, -2, 1, nullptr},
                 {10, 1, 1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " steps " << c.steps);
        CacheUtils::DeleteAllKey();
        CacheUtils::SetInt(CacheUtils::KeyLevel, c.stored);
        FadeIn* menu = Open();
        ASSERT_TRUE(menu);
        // One press at a time, as a player would do it, so the wrap is also passed on the way and
        // not only at the end.
        for (int i = 0; i < std::abs(c.steps); ++i) menu->SelectLevel(c.steps > 0 ? 1 : -1);
        EXPECT_EQ(menu->level, c.level);
        EXPECT_EQ(menu->levelLock->activeSelf(), c.rule != nullptr);
        EXPECT_EQ(menu->levelRule->text, c.rule ? c.rule : "");
        EXPECT_EQ(menu->_playBtn->GetComponent<bv::Button>()->interactable, c.rule == nullptr);
        // Called directly although the button may be disabled: the menu must refuse a locked level
        // by itself and leave the scene name empty.
        menu->GotoScene();
        EXPECT_EQ(menu->starting(), c.rule == nullptr);
        EXPECT_EQ(menu->loadSceneName, c.rule ? "" : "Level" + std::to_string(c.level));
    }
}

TEST_F(MenuSceneTest, AFirstLaunchPointsAtTrainingWhichTheMenuOpens) {
    FadeIn* menu = Open();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->trainingHint->activeSelf()) << "a fresh store is a first launch";
    Frames(90);  // the menu's veil lifts
    bv::SceneObject* button = bv::SceneObject::Find("MenuCanvas/TopBar/TrainingButton");
    ASSERT_TRUE(button);
    // The press goes through the event system, not straight to the button's handler, and its
    // result tells whether the click was taken.
    ASSERT_TRUE(bv::EventSystem::Ensure().ClickObject(button));
    ASSERT_TRUE(FramesUntil([] { return bv::SceneManager::GetActiveSceneName() == "Training"; }, 300));
    // Back in the menu (the training ground's pause leads here), the hint has had its say.
    menu = Open();
    // The pointer was fetched again because the scene holding the first menu has been replaced.
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->trainingHint->activeSelf());
}

TEST_F(MenuSceneTest, VolumeSlidersStoreALevelAndZeroIsTheSwitchOff) {
    // A store from before the sliders: switched on, no level stored, reads full.
    CacheUtils::SetBool(CacheUtils::GameOpenFirst, true);
    CacheUtils::SetBool(CacheUtils::KeyMusic, true);
    CacheUtils::SetBool(CacheUtils::KeySound, false);
    FadeIn* menu = Open();
    ASSERT_TRUE(menu && menu->musicSlider && menu->soundSlider);
    EXPECT_FLOAT_EQ(menu->musicSlider->value, 1.0f);
    // The sound switch is off, so its slider reads 0 even though no level was stored.
    EXPECT_FLOAT_EQ(menu->soundSlider->value, 0.0f);
    // By keys: the slider takes the focus, and left and right step it by a tenth.
    menu->PopupSetting();
    Frames(1);
    auto* nav = bv::SceneObject::FindObjectOfType<bv::FocusNavigator>();
    ASSERT_TRUE(nav);
    nav->Focus(menu->musicSlider.get());
    // The first press only brings up the focus; the two after it step from 1.0 to 0.9 to 0.8.
    Key(bv::KeyCode::LeftArrow);  // shows the focus
    Key(bv::KeyCode::LeftArrow);
    Key(bv::KeyCode::LeftArrow);
    EXPECT_NEAR(AudioVolume::Get(AudioChannel::Music), 0.8f, 1e-4f);
    EXPECT_TRUE(CacheUtils::GetBool(CacheUtils::KeyMusic));
    const struct {
        float set;
        bool on;
    } cases[] = {{0.0f, false}, {0.35f, true}, {1.0f, true}};
    for (const auto& c : cases) {
        // Setting the slider runs its change handler, which writes both the level and the switch.
        // At 0 the switch goes off, and any level above that turns it on again.
        menu->soundSlider->SetValue(c.set);
        EXPECT_EQ(CacheUtils::GetBool(CacheUtils::KeySound), c.on) << c.set;
        EXPECT_FLOAT_EQ(AudioVolume::Get(AudioChannel::Sound), c.set);
    }
}

TEST_F(MenuSceneTest, ThePriceShownIsThePriceChargedAndARefusalSaysWhy) {
    // Kade's Speed: 20 saved, raised to 25 at the first upgrade and again at the sixth.
    CacheUtils::SetInt(CacheUtils::KeyCoins, 1000);
    FadeIn* menu = Open();
    ASSERT_TRUE(menu);
    bv::Text* shown = menu->updateCharacterUi[0].price.get();
    ASSERT_TRUE(shown);
    std::vector<int> charged;
    for (int i = 0; i < 7; ++i) {
        // The text is read before the press, since the promise is about what the player saw when
        // deciding. The press itself may already change it to the next price.
        const std::string before = shown->text;
        const int coins = CacheUtils::GetInt(CacheUtils::KeyCoins);
        menu->UpgradeStat(0);
        EXPECT_EQ(std::to_string(coins - CacheUtils::GetInt(CacheUtils::KeyCoins)), before)
            << "upgrade " << i;
        charged.push_back(coins - CacheUtils::GetInt(CacheUtils::KeyCoins));
    }
    // Five upgrades at 25 and two at 30 take 185 of the 1000 coins, so no refusal can disturb the
    // sequence.
    EXPECT_EQ(charged, (std::vector<int>{25, 25, 25, 25, 25, 30, 30}));

    // Health shows 30 (25 raised at the first upgrade); 25 coins are refused, and the player is told.
    CacheUtils::SetInt(CacheUtils::KeyCoins, 25);
    // The menu keeps its own copy of the balance. The store was changed without the menu's help,
    // so the copy is set to match.
    menu->coinsIndex = 25;
    ASSERT_EQ(menu->updateCharacterUi[2].price->text, "30");
    menu->UpgradeStat(2);
    Frames(1);
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), 25);
    bool told = false;
    // The message is searched for among all texts, so the test does not depend on which object
    // shows it.
    for (bv::Text* t : bv::SceneObject::FindObjectsOfType<bv::Text>())
        told = told || t->text == "Need 30 coins";
    EXPECT_TRUE(told);
}

TEST_F(MenuSceneTest, EveryPopupsCloseButtonIsOnScreenAtEveryShape) {
    FadeIn* menu = Open();
    ASSERT_TRUE(menu);
    const std::vector<bv::SceneObject*> popups = {menu->Setting.get(), menu->FreeGift.get(),
                                                  menu->arenaPanel.get()};
    // The popups are switched on directly and all together, so each screen shape checks them in
    // one pass.
    for (bv::SceneObject* popup : popups) {
        ASSERT_TRUE(popup);
        popup->SetActive(true);
    }
    // A wide window, a longer phone held sideways and an upright screen; the last is the narrowest
    // and the tallest of the three.
    for (const auto& [w, h] :
         {std::pair{1280.0f, 720.0f}, std::pair{2340.0f, 1080.0f}, std::pair{720.0f, 1280.0f}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        bv::EventSystem::Ensure().SetScreenSize(w, h);
        // Runs a frame so that the layout can follow the new screen size before rectangles are
        // read.
        Frames(1);
        for (bv::SceneObject* popup : popups) {
            bv::Transform* found = popup->transform()->Find("Window/Close");
            ASSERT_TRUE(found) << popup->name();
            bv::SceneObject* close = found->gameObject();
            const bv::Rect r = close->GetComponent<bv::RectTransform>()->screenRect();
            // All four edges must lie on the screen; a button that is only partly visible fails.
            EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= w && r.yMax() <= h)
                << popup->name() << " " << r.xMin() << "," << r.yMin() << " " << r.xMax() << "," << r.yMax();
        }
    }
}

TEST_F(MenuSceneTest, AudioSwitchClickIsHeardOnlyWithSoundOn) {
    FadeIn* menu = Open();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(CacheUtils::GetBool(CacheUtils::KeySound));
    struct Case {
        bool soundAfter;
        int clicks;
    } cases[] = {{false, 0}, {true, 1}, {false, 0}};
    // The switch starts on, so the calls turn it off, on and off again. The click follows the new
    // state: silent when sound has just gone off, heard once when it has come back.
    for (const Case& c : cases) {
        // The count is taken afresh each time, since the player's total carries over from one case
        // to the next.
        const int before = SoundsPlayed();
        menu->SettingAudio("Sound");
        EXPECT_EQ(CacheUtils::GetBool(CacheUtils::KeySound), c.soundAfter);
        EXPECT_EQ(SoundsPlayed() - before, c.clicks) << c.soundAfter;
    }
}

TEST_F(MenuSceneTest, QuitDialogOpenedAndClosedPutsBackTheTimeScale) {
    FadeIn* menu = Open();
    ASSERT_TRUE(menu);
    auto* exit = bv::SceneObject::FindObjectOfType<ExitGameScr>();
    ASSERT_TRUE(exit);
    // The 0 case matters most: the dialog stops time itself, so closing has to restore the
    // remembered value and not simply 1.
    for (float before : {1.0f, 0.0f, 0.5f}) {
        bv::Time::timeScale = before;
        Key(bv::KeyCode::Escape);
        EXPECT_TRUE(exit->open()) << before;
        EXPECT_EQ(bv::Time::timeScale, 0.0f);
        // Input still has to work with the time scale at 0, or the dialog could not be closed by
        // key.
        Key(bv::KeyCode::Escape);
        EXPECT_FALSE(exit->open()) << before;
        EXPECT_EQ(bv::Time::timeScale, before);
    }
    // Popup windows hide what stands behind them: in the upright shape the hero's model is right there.
    int windows = 0;
    engine->ForEachLiveObject([&](bv::SceneObject* o) {
        if (o->name() != "Window") return;
        ++windows;
        auto* image = o->GetComponent<bv::Image>();
        // Inside the lambda a failed assertion leaves only the lambda, so the walk goes on to the
        // next object.
        ASSERT_TRUE(image);
        EXPECT_FLOAT_EQ(image->color.a, 1.0f) << o->transform()->parent()->gameObject()->name();
    });
    // Without a lower bound the walk would pass even if it had found no window at all.
    EXPECT_GE(windows, 4);
    // Escape in an open popup closes that popup, not the game.
    bv::Time::timeScale = 1.0f;
    menu->PopupSetting();
    Frames(1);
    ASSERT_TRUE(menu->Setting->activeSelf());
    // One press must be used up by the popup and not reach the quit dialog as well, which the last
    // check confirms.
    Key(bv::KeyCode::Escape);
    EXPECT_FALSE(menu->Setting->activeSelf());
    EXPECT_FALSE(exit->open());
}

TEST_F(MenuSceneTest, KeyboardMovesAVisibleFocusAndPresses) {
    FadeIn* menu = Open();
    ASSERT_TRUE(menu);
    auto* nav = bv::SceneObject::FindObjectOfType<bv::FocusNavigator>();
    ASSERT_TRUE(nav);
    Key(bv::KeyCode::DownArrow);  // the first press shows the focus where it starts: Play
    ASSERT_TRUE(nav->focused());
    EXPECT_EQ(nav->focused()->gameObject()->name(), "PlayButton");
    EXPECT_TRUE(nav->focusFrame->gameObject()->activeSelf());
    // Where the focus lands is left open; what matters is that it leaves the button and that Down
    // brings it back.
    Key(bv::KeyCode::UpArrow);
    EXPECT_NE(nav->focused()->gameObject()->name(), "PlayButton");
    Key(bv::KeyCode::DownArrow);
    EXPECT_EQ(nav->focused()->gameObject()->name(), "PlayButton");
    Key(bv::KeyCode::Return);
    EXPECT_TRUE(menu->starting());
}

TEST_F(MenuSceneTest, ShopReplayBuysUpgradesAndThePlayedLevelUsesIt) {
    // Written before the menu opens, so the replay starts with a known balance that covers both
    // purchases.
    CacheUtils::SetInt(CacheUtils::KeyCoins, 5000);
    FadeIn* menu = Open();
    ASSERT_TRUE(menu);
    bv::InputScript script;
    std::string error;
    ASSERT_TRUE(
        bv::InputScript::Load(std::string(BV_DEFAULT_ASSET_DIR) + "/replays/MenuShop.txt", script, error))
        << error;
    bv::Input::PlayScript(script);
    // The script itself presses Play; the test only waits, up to 900 frames, for the level to
    // become the active scene.
    ASSERT_TRUE(FramesUntil([] { return bv::SceneManager::GetActiveSceneName() == "Level1"; }, 900));
    Frames(3);
    EXPECT_TRUE(CacheUtils::GetBool("Axe"));
    EXPECT_EQ(CacheUtils::GetInt("KeWeaponEquid"), 2);
    // Upgrades are counted under a key that joins hero and stat, so Kade's health has its own
    // counter.
    EXPECT_EQ(CacheUtils::GetInt("CountUpgadeKadeHealth"), 1);
    // The Axe at 250 and one health upgrade at 30 leave 4720 of the 5000 coins.
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), 5000 - 250 - 30);
    // The level's hero has the upgraded health, and the bought weapon is the one handed over.
    bv::SceneObject* hero = bv::SceneObject::FindWithTag("Player");
    ASSERT_TRUE(hero);
    auto* health = hero->GetComponent<HealthSystem>();
    ASSERT_TRUE(health);
    // Read from the hero standing in the level, which shows that the stored upgrade reached the
    // spawned object and not just the menu.
    EXPECT_EQ(health->MaxHp, 27);
    EXPECT_EQ(GlobalPlayerData::name, "Kade");
    ASSERT_EQ(GlobalPlayerData::WeaponPrefab.name(), "PickupAxe");
    // This looks at the template and not at a copy, so the unlocked state is already in place
    // before anything is spawned from it.
    auto* pickup = GlobalPlayerData::WeaponPrefab.root()->GetComponent<WeaponPickup>();
    ASSERT_TRUE(pickup && pickup->weapon);
    EXPECT_TRUE(pickup->weapon->isUnlock);
    // The weapon crate near the start holds it.
    auto* crate = bv::SceneObject::FindObjectOfType<LootItemHaveBuy>();
    ASSERT_TRUE(crate);
    // The crate does not name a fixed weapon: it offers the one that the menu handed over.
    EXPECT_EQ(crate->lootItem.name(), "PickupAxe");
}

}  // namespace
