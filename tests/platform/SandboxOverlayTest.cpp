// The test-ad overlay of the window build: what it says, and how each control ends the ad.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "platform/sandbox/SandboxAdmob.h"
#include "platform/sandbox/SandboxOverlay.h"

namespace {

using namespace Brawlvane::Sandbox;

// Plays test ads through the overlay as a viewer would: an ad is loaded and shown, the presenter
// puts up the overlay, and a click on one of its controls ends the ad. The ad's callbacks append
// to a list of strings, so a test can compare both which events came and their order. Frames have
// to run between the steps, since loading and showing are checked only after the engine has
// advanced.
class SandboxOverlayTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SandboxAds::Get().SetPresenter(SandboxOverlay::Make());
    }
    /// A loaded ad of that kind, shown; returns what its events said, in order.
    template <typename Ad>
    std::shared_ptr<Ad> Shown(std::vector<std::string>& events) {
        auto ad = std::make_shared<Ad>("unit-1");
        // Holds the caller's vector by reference, so the vector must outlive the ad.
        ad->OnAdClosed = [&] { events.push_back("closed"); };
        ad->LoadAd();
        Frames(2);
        EXPECT_TRUE(ad->IsLoaded());
        ad->Show();
        Frames(2);
        return ad;
    }
    // Needs an overlay on screen, since Current() is dereferenced unchecked. The "|" after each
    // text stops a search from matching across two labels.
    static std::string Texts() {
        std::string all;
        for (auto* t : SandboxOverlay::Current()->GetComponentsInChildren<bv::Text>()) all += t->text + "|";
        return all;
    }
};

TEST_F(SandboxOverlayTest, InterstitialSaysTestAdAndCloses) {
    std::vector<std::string> events;
    auto ad = Shown<Admob::InterstitialAd>(events);
    ASSERT_NE(SandboxOverlay::Current(), nullptr);
    EXPECT_NE(Texts().find("TEST AD"), std::string::npos);
    EXPECT_NE(Texts().find("interstitial (unit-1)"), std::string::npos);
    // An interstitial has no reward to earn, so the lookup of this control gives null.
    EXPECT_EQ(SandboxOverlay::Control("Watch"), nullptr);
    Frames(30);
    EXPECT_TRUE(events.empty());  // the viewer decides, not a timer
    ASSERT_TRUE(bv::EventSystem::Ensure().ClickObject(SandboxOverlay::Control("Close")));
    Frames(1);
    EXPECT_EQ(SandboxOverlay::Current(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
}

TEST_F(SandboxOverlayTest, RewardedEndingsFollowTheControlClicked) {
    // The lists are compared in order: with Watch, the reward has to come before the close. Skip
    // and Close end the ad without a reward.
    struct Case {
        const char* control;
        std::vector<std::string> events;
    } cases[] = {
        {"Watch", {"reward coins 10", "closed"}},
        {"Skip", {"closed"}},
        {"Close", {"closed"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> events;
        auto ad = std::make_shared<Admob::RewardedAd>("unit-1");
        ad->OnAdClosed = [&] { events.push_back("closed"); };
        ad->OnUserEarnedReward = [&](const Admob::Reward& r) {
            // The cast drops the decimals, so the entry reads "reward coins 10" as the table
            // expects.
            events.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        };
        ad->LoadAd();
        Frames(2);
        ad->Show();
        Frames(2);
        ASSERT_NE(SandboxOverlay::Control("Watch"), nullptr) << c.control;
        ASSERT_NE(SandboxOverlay::Control("Skip"), nullptr) << c.control;
        EXPECT_NE(Texts().find("rewarded video"), std::string::npos);
        ASSERT_TRUE(bv::EventSystem::Ensure().ClickObject(SandboxOverlay::Control(c.control))) << c.control;
        Frames(1);
        EXPECT_EQ(events, c.events) << c.control;
        // The overlay has to be gone before the next row shows its own ad.
        EXPECT_EQ(SandboxOverlay::Current(), nullptr);
    }
}

}  // namespace
