// The small pieces of the in-level UI: the veil's fades, the health and mana bars, the power glow,
// the help panel, the portrait, and the first menu's Play button.
#include <gtest/gtest.h>

#include "UIWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/HealthSystem.h"
#include "game/InputManager.h"
#include "game/ManaSystem.h"
#include "platform/AppInfo.h"
#include "ui/HUDPlayerPortrait.h"
#include "ui/HealthBar.h"
#include "ui/ManaBar.h"
#include "ui/PowerUiEffect.h"
#include "ui/UIFader.h"
#include "ui/UIHelpText.h"
#include "world/EnemyActions.h"

namespace {

using Brawlvane::UIFader;

class UIWidgetsTest : public bvtest::UIWorld {
protected:
    static bv::Image* MakeImage(const char* name, bv::SceneObject* parent = nullptr) {
        bv::SceneObject* o = bv::SceneObject::Create(name);
        if (parent) o->transform()->SetParent(parent->transform(), false);
        o->AddComponent<bv::RectTransform>();
        return o->AddComponent<bv::Image>();
    }
    static bv::Text* MakeText(const char* name) {
        bv::SceneObject* o = bv::SceneObject::Create(name);
        o->AddComponent<bv::RectTransform>();
        return o->AddComponent<bv::Text>();
    }
    /// A unit with health (and a name, for enemies) under the given tag.
    static Brawlvane::HealthSystem* Unit(const char* tag, const char* name = "") {
        bv::SceneObject* o = bv::SceneObject::Create(tag);
        o->SetTag(tag);
        if (std::string(tag) == "Enemy") o->AddComponent<Brawlvane::EnemyActions>()->enemyName = name;
        auto* h = o->AddComponent<Brawlvane::HealthSystem>();
        h->MaxHp = h->CurrentHp = 10;
        return h;
    }
};

TEST_F(UIWidgetsTest, FadesRunTheirWayAndLeaveTheVeilAsTheDirectionSays) {
    bv::Image* veil = MakeImage("Veil");
    bv::SceneObject* loading = bv::SceneObject::Create("Loading");
    loading->SetActive(false);
    auto* fader = veil->gameObject()->AddComponent<UIFader>();
    fader->img = veil;
    fader->loading = loading;

    fader->Fade(UIFader::FadeOut, 0.5f, 0.5f);
    Frames(20);  // still waiting out the delay
    EXPECT_FALSE(loading->activeSelf());
    Frames(20);
    EXPECT_TRUE(veil->enabled());
    EXPECT_GT(veil->color.a, 0.1f);
    EXPECT_LT(veil->color.a, 0.9f);
    EXPECT_TRUE(loading->activeSelf());
    Frames(30);
    EXPECT_FLOAT_EQ(veil->color.a, 1.0f);
    EXPECT_TRUE(veil->enabled());  // an opaque veil stays up
    EXPECT_FALSE(loading->activeSelf());

    fader->Fade(UIFader::FadeIn, 1.0f, 0.0f);
    Frames(30);
    EXPECT_FALSE(loading->activeSelf()) << "a screen fading in loads nothing; its buttons stay uncovered";
    Frames(50);
    EXPECT_FLOAT_EQ(veil->color.a, 0.0f);
    EXPECT_FALSE(veil->enabled());  // a clear veil no longer takes clicks

    fader->Fade(7, 1.0f, 0.0f);  // no such direction
    Frames(2);
    EXPECT_FALSE(fader->fading());
    EXPECT_FALSE(veil->enabled());

    // By name, as the level's parts ask: the hidden fader comes up to fade.
    fader->gameObject()->SetActive(false);
    fader->gameObject()->SendMessage("FadeOut", 0.2f);
    EXPECT_TRUE(fader->gameObject()->activeSelf());
    Frames(20);
    EXPECT_FLOAT_EQ(veil->color.a, 1.0f);

    auto* blind = bv::SceneObject::Create("Blind")->AddComponent<UIFader>();
    blind->Fade(UIFader::FadeOut, 1.0f, 0.0f);  // no veil: nothing happens
    EXPECT_FALSE(blind->fading());
}

TEST_F(UIWidgetsTest, HealthBarsFollowTheHeroAndTheEnemyHitLast) {
    Brawlvane::GlobalPlayerData::name = "Rex";
    auto* heroBar = bv::SceneObject::Create("HeroBar")->AddComponent<Brawlvane::HealthBar>();
    heroBar->isPlayer = true;
    heroBar->HpSlider = MakeImage("HeroFill");
    heroBar->nameField = MakeText("HeroName");
    auto* enemyBar = bv::SceneObject::Create("EnemyBar")->AddComponent<Brawlvane::HealthBar>();
    enemyBar->HpSlider = MakeImage("EnemyFill");
    enemyBar->nameField = MakeText("EnemyName");
    Frames(1);
    EXPECT_TRUE(heroBar->HpSlider->gameObject()->activeSelf());
    EXPECT_FALSE(enemyBar->HpSlider->gameObject()->activeSelf());

    Brawlvane::HealthSystem* hero = Unit("Player");
    Brawlvane::HealthSystem* grunt = Unit("Enemy", "Marlo");
    Brawlvane::HealthSystem* boss = Unit("Enemy", "Iron Ike");
    Frames(1);
    // Enemies coming in report full health: no bar until one is hit.
    EXPECT_FALSE(enemyBar->HpSlider->gameObject()->activeSelf());
    EXPECT_EQ(enemyBar->nameField->text, "");
    hero->SubstractHealth(4);
    grunt->SubstractHealth(5);
    EXPECT_FLOAT_EQ(heroBar->HpSlider->fillAmount, 0.6f);
    EXPECT_EQ(heroBar->nameField->text, "Rex");
    EXPECT_TRUE(enemyBar->HpSlider->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(enemyBar->HpSlider->fillAmount, 0.5f);
    EXPECT_EQ(enemyBar->nameField->text, "Marlo");

    boss->SubstractHealth(10);  // the bar moves to the enemy hit last; the hero's bar ignores it
    EXPECT_EQ(enemyBar->nameField->text, "Iron Ike");
    EXPECT_FLOAT_EQ(enemyBar->HpSlider->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(heroBar->HpSlider->fillAmount, 0.6f);
    Frames(100);
    EXPECT_TRUE(enemyBar->HpSlider->gameObject()->activeSelf());
    Frames(30);  // two seconds after the kill
    EXPECT_FALSE(enemyBar->HpSlider->gameObject()->activeSelf());
    EXPECT_EQ(enemyBar->nameField->text, "");

    // A newcomer at full health does not take the bar; the engaged enemy keeps it, even through a
    // kill whose bar would clear: one hit after the kill keeps it up.
    grunt->SubstractHealth(1);
    Brawlvane::HealthSystem* late = Unit("Enemy", "Newcomer");
    Frames(1);
    EXPECT_EQ(enemyBar->nameField->text, "Marlo");
    EXPECT_FLOAT_EQ(enemyBar->HpSlider->fillAmount, 0.4f);
    grunt->SubstractHealth(10);
    Frames(60);
    late->SubstractHealth(1);
    Frames(80);
    EXPECT_TRUE(enemyBar->HpSlider->gameObject()->activeSelf());
    EXPECT_EQ(enemyBar->nameField->text, "Newcomer");
}

TEST_F(UIWidgetsTest, ThePowerButtonShowsExactlyWhenTheManaIsFull) {
    auto* bar = bv::SceneObject::Create("ManaBar")->AddComponent<Brawlvane::ManaBar>();
    bar->MpSlider = MakeImage("ManaFill");
    bv::SceneObject* button = bv::SceneObject::Create("Power");
    bar->ButtonPower = button;
    auto* mana = bv::SceneObject::Create("Hero")->AddComponent<Brawlvane::ManaSystem>();
    mana->MaxMp = 10;
    Frames(1);
    EXPECT_FALSE(button->activeSelf());
    mana->AddMp(9);
    EXPECT_FLOAT_EQ(bar->MpSlider->fillAmount, 0.9f);
    EXPECT_FALSE(button->activeSelf());
    mana->AddMp(1);
    EXPECT_TRUE(button->activeSelf());
    mana->SubstractMana(10);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FLOAT_EQ(bar->MpSlider->fillAmount, 0.0f);
}

TEST_F(UIWidgetsTest, ThePowerGlowPulsesAgainAndAgainAfterItsDelay) {
    bv::Image* glow = MakeImage("Glow");
    glow->color = {1, 0.5f, 0.5f, 1};
    glow->gameObject()->SetActive(false);
    auto* fx = glow->gameObject()->AddComponent<Brawlvane::PowerUiEffect>();
    fx->sprite = glow;
    fx->alphaCurve = bv::AnimationCurve::Linear(0, 0, 1, 1);
    fx->speed = 2.0f;  // half a second per pulse
    glow->gameObject()->SetActive(true);
    Frames(30);
    EXPECT_FALSE(glow->enabled());  // waiting out delayBeforeStart
    Frames(45);
    float peak = 0.0f;
    int restarts = 0;
    float last = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        ASSERT_TRUE(glow->enabled() || fx->t <= 0.0f);
        if (glow->color.a + 0.2f < last) ++restarts;
        last = glow->color.a;
        peak = std::max(peak, glow->color.a);
        EXPECT_FLOAT_EQ(glow->color.r, 1.0f);
    }
    EXPECT_GT(peak, 0.9f);
    EXPECT_GE(restarts, 2);
}

TEST_F(UIWidgetsTest, TheHelpPanelSlidesUpItsHeightThenGoesAndLeavesAtOnceOnTouchControls) {
    auto* input = bv::SceneObject::Create("InputManager")->AddComponent<Brawlvane::InputManager>();
    input->UseTouchScreenInput = false;
    bv::SceneObject* canvas = bv::SceneObject::Create("Canvas");
    canvas->AddComponent<bv::RectTransform>();
    canvas->AddComponent<bv::Canvas>();
    bv::Image* panel = MakeImage("Help", canvas);
    auto* rect = panel->GetComponent<bv::RectTransform>();
    rect->anchoredPosition = {0, -80};
    rect->sizeDelta = {300, 40};
    auto* help = panel->gameObject()->AddComponent<Brawlvane::UIHelpText>();
    help->MenuDisplayTime = 1.0f;
    help->LerpTime = 1.0f;
    bv::Ref<bv::SceneObject> obj = panel->gameObject();
    Frames(58);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -80.0f);
    Frames(34);
    EXPECT_GT(rect->anchoredPosition.y, -80.0f);
    EXPECT_LT(rect->anchoredPosition.y, -40.0f);
    Frames(40);
    EXPECT_EQ(obj.get(), nullptr);

    // The desktop shows the touch controls too, but its players still need the keys.
    const int fixturePlatform = Brawlvane::AppInfo::PlatformCode();
    Brawlvane::AppInfo::SetPlatformCode(Brawlvane::AppInfo::kLinuxPlayer);
    input->UseTouchScreenInput = true;
    bv::Ref<bv::SceneObject> desktop = MakeImage("Help2")->gameObject();
    desktop->AddComponent<Brawlvane::UIHelpText>();
    Frames(2);
    EXPECT_NE(desktop.get(), nullptr);

    // On a phone the touch controls are the only input: the hints go at once.
    Brawlvane::AppInfo::SetPlatformCode(Brawlvane::AppInfo::kAndroid);
    bv::Ref<bv::SceneObject> phone = MakeImage("Help3")->gameObject();
    phone->AddComponent<Brawlvane::UIHelpText>();
    Frames(2);
    EXPECT_EQ(phone.get(), nullptr);
    Brawlvane::AppInfo::SetPlatformCode(fixturePlatform);
}

TEST_F(UIWidgetsTest, ThePortraitShowsTheHeroChosenInTheMenu) {
    bv::Image* face = MakeImage("Face");
    face->gameObject()->AddComponent<Brawlvane::HUDPlayerPortrait>()->playerPortrait = face;
    Frames(1);
    EXPECT_EQ(face->sprite, nullptr);  // nothing chosen: the image stays as it is

    Brawlvane::GlobalPlayerData::PlayerHUDPortrait = bv::Sprite::Builtin("Circle");
    bv::Image* face2 = MakeImage("Face2");
    face2->gameObject()->AddComponent<Brawlvane::HUDPlayerPortrait>()->playerPortrait = face2;
    Frames(1);
    EXPECT_EQ(face2->sprite, bv::Sprite::Builtin("Circle"));
}

TEST_F(UIWidgetsTest, PlayInTheFirstMenuFadesOutAndOpensLevel1) {
    std::string error;
    ASSERT_TRUE(bv::SceneManager::LoadSceneNow("SelectCharachter", error)) << error;
    Frames(2);
    Click("MenuCanvas/PlayPanel/PlayButton");
    Frames(40);
    EXPECT_EQ(Scene(), "SelectCharachter");
    ASSERT_TRUE(FramesUntil([] { return Scene() == "Level1"; }, 120));
}

}  // namespace
