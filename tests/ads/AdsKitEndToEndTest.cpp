// The kit end to end on loopback: the launch fetches a configuration file and a house-ad list with its
// picture, applies them, loads the sandboxed networks, then an interstitial, a rewarded video and a house
// ad go through the manager with each callback heard once.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "MediationFixture.h"
#include "ads/AdsTest.h"
#include "ads/CheckUpdate.h"
#include "ads/DefaultAds.h"
#include "engine/base/Log.h"
#include "engine/net/LoopbackServer.h"
#include "engine/ui/EventSystem.h"
#include "platform/sandbox/SandboxAds.h"

namespace {

using namespace Brawlvane::Ads;
namespace Sb = Brawlvane::Sandbox;

std::string Png() {
    std::vector<unsigned char> rgba(16 * 16 * 4, 120);
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, 16, 16, 4, rgba.data(), 16 * 4);
    return out;
}

class AdsKitEndToEnd : public bvtest::MediationTest {
protected:
    void TearDown() override {
        engine.reset();
        server.Stop();
        MediationTest::TearDown();
    }
    bool Until(const std::function<bool()>& done) { return bvtest::FramesUntil(*engine, done, 10.0); }

    bvtest::LoopbackServer server;
};

TEST_F(AdsKitEndToEnd, LaunchConfigureAndShowThroughTheManager) {
    server.Serve("/promo.png", Png(), 200, "image/png");
    server.Start();
    server.Serve("/config", "DEBUG=true\nTIME_ADS=0\nDFT_ADS_CFG=1\nADS_LIST=com.promo.one," +
                                server.Url("/promo.png") + "\nAndroid_Unity_Weight=3\n");
    AddSettings({Entry(AdvertiserType::Unity, true, 1, {"banner", "disable", "rewardedVideo", "game"}),
                 Entry(AdvertiserType::Admob, true, 2)});
    CheckUpdate::SetConfigUrlOverride(server.Url("/config"));
    bv::LogCapture log;

    std::optional<bool> init;
    Brawlvane::Ads::AdsTest::AtLaunch()->onInitDone = [&](bool ok) { init = ok; };
    ASSERT_TRUE(Until([&] { return init.has_value(); }));
    ASSERT_TRUE(*init);
    Manager* m = Manager::Instance();
    ASSERT_TRUE(m->isInitialized());
    // The file moved Unity behind AdMob; the house list came with it.
    ASSERT_EQ(m->AdsManagerList().size(), 2u);
    EXPECT_EQ(m->AdsManagerList()[0]->IsAdsType(), AdvertiserType::Admob);
    EXPECT_EQ(m->AdsManagerList()[1]->IsAdsType(), AdvertiserType::Unity);
    auto* house = dynamic_cast<DefaultAds*>(m->defaultAds());
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(
        Until([&] { return m->InterstitialIsReady() && m->RewardVideoIsReady() && house->InterLoaded(); }));
    EXPECT_TRUE(log.Contains("AdsManager  AdsSDK Inited"));

    // From here on the networks no longer fill: the ads already loaded are the last ones.
    for (auto n : {Sb::Network::MobileAds, Sb::Network::UnityAds})
        Sb::SandboxAds::Get().script(n, Sb::Format::Interstitial).fill = false;

    // An interstitial from the first ready network; its callback once, when it closes.
    std::vector<bool> inter;
    m->ActionInter("start", [&](bool ok) { inter.push_back(ok); });
    EXPECT_TRUE(inter.empty());
    ASSERT_TRUE(Until([&] { return !inter.empty(); }));
    Frames(10);
    EXPECT_EQ(inter, (std::vector<bool>{true}));
    EXPECT_EQ(Sb::SandboxAds::Get().stats(Sb::Network::MobileAds, Sb::Format::Interstitial).shows, 1);

    // A rewarded video: the reward then the close, each once.
    std::vector<std::string> reward;
    m->ActionReward(
        "",
        [&](bool ok, bool got) {
            reward.push_back(std::string("close ") + (ok ? "1" : "0") + (got ? "1" : "0"));
        },
        [&](bool ok, const std::string& type, double amount) {
            reward.push_back("reward " + std::to_string(ok) + type +
                             std::to_string(static_cast<int>(amount)));
        });
    ASSERT_TRUE(Until([&] { return reward.size() >= 2; }));
    Frames(10);
    EXPECT_EQ(reward, (std::vector<std::string>{"reward 1coins10", "close 11"}));

    // After one network interstitial the house ad takes the next request.
    EXPECT_FALSE(m->InterstitialIsReady());
    std::vector<bool> houseResult;
    m->ActionInter("next", [&](bool ok) { houseResult.push_back(ok); });
    ASSERT_TRUE(house->showing());
    ASSERT_TRUE(bv::EventSystem::Ensure().ClickObject(house->adsSprite()));
    Frames(2);
    EXPECT_EQ(houseResult, (std::vector<bool>{true}));
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.promo.one"}));

    // No house turn and no network fill: refused at once.
    std::vector<bool> none;
    m->ActionInter("next", [&](bool ok) { none.push_back(ok); });
    EXPECT_EQ(none, (std::vector<bool>{false}));
    EXPECT_TRUE(log.Contains("AdsManager Failed Show Inter from: 2 ads"));
}

}  // namespace
