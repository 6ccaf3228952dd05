// Game over's CONTINUE: offered once per attempt, taken only for a rewarded ad that grants its reward;
// then the level goes on with the HUD and the coins picked up before the death.
#include <gtest/gtest.h>

#include "UIWorld.h"
#include "game/HealthSystem.h"

namespace {

using Brawlvane::CacheUtils;
using bvtest::FakeNetwork;

/// A rewarded network whose video grants the reward or is closed early.
class ContinueNetwork : public FakeNetwork {
public:
    bool grants = true;
    bool ShowReward(Brawlvane::Ads::RewardEventCloseHandler cb,
                    Brawlvane::Ads::RewardEventHandler rcb) override {
        ++rewardShows;
        if (grants && rcb) rcb(true, "continue", 1);
        if (cb) cb(true, grants);
        return true;
    }
};

class ContinueOfferTest : public bvtest::UIWorld {
protected:
    ContinueNetwork* InitContinueAds() {
        auto* m = Init();
        auto n = std::make_unique<ContinueNetwork>();
        ContinueNetwork* raw = n.get();
        m->AdsManagerList().push_back(std::move(n));
        return raw;
    }
    /// A level on a balance of 100 whose hero picked up 6 coins and died.
    void DieWithCoins() {
        CacheUtils::SetInt(CacheUtils::KeyCoins, 100);
        ASSERT_NE(MakeLevel(), nullptr);
        bv::SceneObject* hero = bv::SceneObject::Create("Hero");
        hero->SetTag("Player");
        hero->AddComponent<Brawlvane::HealthSystem>();
        for (int i = 0; i < 6; ++i) ui->PickCoins();
        ui->ShowMenu("GameOver");
        Frames(90);
    }
    static bool Offered() {
        bv::SceneObject* b = Obj("UI/GameOver/Panel/Continue");
        return b && b->activeInHierarchy();
    }
};

TEST_F(ContinueOfferTest, AGrantedVideoResumesTheLevelWithItsCoinsAndTheOfferIsUsedUp) {
    ContinueNetwork* net = InitContinueAds();
    DieWithCoins();
    ASSERT_TRUE(Offered());
    Click("UI/GameOver/Panel/Continue");
    Frames(2);
    EXPECT_EQ(net->rewardShows, 1);
    EXPECT_TRUE(Active("HUD"));
    EXPECT_FALSE(Active("GameOver"));
    EXPECT_EQ(ui->collectIndex, 6) << "the coins picked up before the death are back";
    EXPECT_EQ(ui->_orangeCountText->text, "106");

    ui->PickCoins();
    ui->ShowMenu("LevelComplete");
    EXPECT_EQ(Coins(), 107) << "a win after the continue pays them all";

    // Game over again in the same attempt: no second continue.
    ui->ShowMenu("GameOver");
    Frames(90);
    EXPECT_FALSE(Offered());
}

TEST_F(ContinueOfferTest, AVideoThatGivesNoRewardLeavesGameOverWithoutTheOffer) {
    struct Case {
        const char* name;
        bool loaded;  // false: no video to show, the kit refuses at once
        bool grants;
    };
    for (const Case& c : {Case{"closed early", true, false}, Case{"no video", false, false}}) {
        SCOPED_TRACE(c.name);
        ContinueNetwork* net = InitContinueAds();
        net->reward = c.loaded;
        net->grants = c.grants;
        DieWithCoins();
        Click("UI/GameOver/Panel/Continue");
        Frames(2);
        EXPECT_TRUE(Active("GameOver"));
        EXPECT_FALSE(Active("HUD"));
        EXPECT_FALSE(Offered());
        EXPECT_EQ(Coins(), 100);
        EXPECT_TRUE(Obj("UI/GameOver/Panel/Restart")->activeInHierarchy());
        bv::Destroy(ui->gameObject());
        bv::Destroy(bv::SceneObject::Find("LevelInit"));
        bv::Destroy(bv::SceneObject::Find("Hero"));
        Frames(1);
        TearDown();
        SetUp();
    }
}

TEST_F(ContinueOfferTest, NoOfferWithoutAHeroToBringBack) {
    InitContinueAds();
    ASSERT_NE(MakeLevel(), nullptr);
    ui->ShowMenu("GameOver");
    Frames(90);
    EXPECT_FALSE(Offered()) << "a fall into the kill box leaves no hero";
}

}  // namespace
