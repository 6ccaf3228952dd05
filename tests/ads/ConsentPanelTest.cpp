// The consent screen in the shipped menu, clicked as a player would: asked on a first launch until
// answered, never again once answered, reopened from Settings > PRIVACY to change the answer and the
// "do not sell or share" switch; every answer is stored and told to the networks.
#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/Consent.h"
#include "ads/ConsentPanel.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace {

using namespace Brawlvane::Ads;

class ConsentScreen : public bvtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        bv::EventSystem::Ensure();
        bv::Time::timeScale = 1.0f;
        ConsentPanel::askAtFirstLaunch = true;
    }
    void TearDown() override {
        ConsentPanel::askAtFirstLaunch = false;
        MediationTest::TearDown();
    }
    ConsentPanel* OpenMenu() {
        std::string error;
        EXPECT_TRUE(bv::SceneManager::LoadSceneNow("SelectCharachter", error)) << error;
        Frames(30);
        return bv::SceneObject::FindObjectOfType<ConsentPanel>();
    }
    bool Click(const char* name) {
        bv::SceneObject* o = bv::SceneObject::Find(name);
        const bool hit = o && bv::EventSystem::Ensure().ClickObject(o);
        Frames(20);
        return hit;
    }
};

TEST_F(ConsentScreen, AskedOnTheFirstLaunchUntilAnswered) {
    Manager* m = Init();
    bvtest::FakeNetwork* net = Add(m);
    ConsentPanel* panel = OpenMenu();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->showing());
    EXPECT_FALSE(Click("PlayButton")) << "the screen covers the menu";
    bv::SceneObject* back = panel->backButton.get();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->activeSelf()) << "no way past it without an answer";
    panel->Close();
    EXPECT_TRUE(panel->showing());

    ASSERT_TRUE(Click("ConsentDecline"));
    EXPECT_FALSE(panel->showing());
    EXPECT_EQ(Consent::Answer(), ConsentAnswer::Declined);
    EXPECT_FALSE(net->privacy.Personalised());

    // Settings > PRIVACY: change the answer and opt out of data sharing.
    ASSERT_TRUE(Click("SettingsButton"));
    ASSERT_TRUE(Click("PrivacyButton"));
    EXPECT_TRUE(panel->showing());
    ASSERT_TRUE(Click("ConsentAccept"));
    EXPECT_EQ(Consent::Answer(), ConsentAnswer::Accepted);
    EXPECT_TRUE(net->privacy.Personalised());
    ASSERT_TRUE(Click("PrivacyButton"));
    ASSERT_TRUE(Click("ConsentDoNotSell"));
    EXPECT_TRUE(Consent::DoNotSell());
    EXPECT_FALSE(net->privacy.Personalised()) << "told at once";
    ASSERT_TRUE(Click("ConsentBack"));
    EXPECT_FALSE(panel->showing());
}

TEST_F(ConsentScreen, NotAskedOnceAnsweredOrWithNobodyToAnswer) {
    struct Case {
        const char* name;
        bool ask;
        int answer;
    } cases[] = {{"answered before", true, 1}, {"a run nobody answers", false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentPanel::askAtFirstLaunch = c.ask;
        if (c.answer >= 0) Consent::SetAnswer(c.answer == 1);
        ConsentPanel* panel = OpenMenu();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->showing());
        TearDown();
        SetUp();
    }
}

}  // namespace
