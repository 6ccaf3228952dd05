/*
 * Runs mediation cases as an Android player against networks whose answers the test scripts. A
 * typical case calls Init, which registers empty settings, starts the kit without a download and
 * attaches an EventLog, and then uses Add to put FakeNetworks straight into the manager's adapter
 * list. Requests made on the manager reach those fakes, which count them and answer at once or
 * hold an interstitial for the test. The house-ad factory is static state, so it is cleared around
 * each case, and a case that wants its own installs it before Init.
 */
#pragma once
// Mediation and adapter tests: the Android player (no editor shortcuts), the kit reset, and fake
// networks and house-ad sources that record what they were asked.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AdsTestSupport.h"
#include "ads/BaseMobileAdsSDKManager.h"
#include "ads/IAdsManager.h"
#include "ads/KitPrefs.h"
#include "ads/adapters/AdmobManager.h"
#include "ads/adapters/FacebookAdsManager.h"
#include "ads/adapters/IronsourceAdsManager.h"
#include "ads/adapters/UnityAdsManager.h"
#include "ads/adapters/VungleAdsManager.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "platform/AppInfo.h"

namespace bvtest {

/// A network whose readiness the test sets. Shows end at once as scripted, or are held for the test.
class FakeNetwork : public Brawlvane::Ads::IAdsManager {
public:
    explicit FakeNetwork(Brawlvane::Ads::AdvertiserType type = Brawlvane::Ads::AdvertiserType::Admob,
                         int weight = 0)
        : type_(type), weight_(weight) {}

    bool BannerLoaded() override { return banner; }
    bool InterLoaded() override { return inter; }
    bool RewardLoaded() override { return reward; }
    // Counts the request even when the banner is not ready and the answer is false.
    bool ShowBanner() override {
        ++bannerShows;
        return banner;
    }
    void HideBanner() override { ++bannerHides; }
    // Does not look at inter, which only steers InterLoaded, so a call made in spite of it is
    // still counted. With hold set, the callback is parked in heldInter and the show counts as
    // started until the test calls it. A second held show replaces the first callback.
    bool ShowInter(Brawlvane::Ads::AdsEventHandler cb) override {
        ++interShows;
        if (hold) {
            heldInter = std::move(cb);
            return true;
        }
        if (cb) cb(true);
        return true;
    }
    // The reward is paid before the close, both inside the call, and hold has no effect here.
    bool ShowReward(Brawlvane::Ads::RewardEventCloseHandler cb,
                    Brawlvane::Ads::RewardEventHandler rcb) override {
        ++rewardShows;
        if (rcb) rcb(true, "coins", 5);
        if (cb) cb(true, true);
        return true;
    }
    Brawlvane::Ads::AdvertiserType IsAdsType() override { return type_; }
    void ApplyPrivacy(const Brawlvane::Ads::AdPrivacy& p) override { privacy = p; }
    // The last privacy state this network was told.
    Brawlvane::Ads::AdPrivacy privacy;
    int Weight() override { return weight_; }

    bool banner = false, inter = true, reward = true, hold = false;
    int interShows = 0, rewardShows = 0, bannerShows = 0, bannerHides = 0;
    Brawlvane::Ads::AdsEventHandler heldInter;

private:
    Brawlvane::Ads::AdvertiserType type_;
    int weight_;
};

/// Records every analytics event as "action|message".
struct EventLog : Brawlvane::Ads::IAnalyticListener {
    // A failed interstitial without networks, for example, is stored as
    // "FailedInter|TotalInterAds: 0".
    void LogEvent(const std::string& action, const std::string& message) override {
        events.push_back(action + "|" + message);
    }
    std::vector<std::string> events;
};

class MediationTest : public AdsTest {
protected:
    using Manager = Brawlvane::Ads::BaseMobileAdsSDKManager;

    void SetUp() override {
        AdsTest::SetUp();
        // Has to follow the base SetUp, whose kit reset also resets AppInfo.
        Brawlvane::AppInfo::SetPlatformCode(Brawlvane::AppInfo::kAndroid);
        Manager::SetHouseAdsFactory({});
    }
    void TearDown() override {
        // Also lets go of whatever the test's factory had captured.
        Manager::SetHouseAdsFactory({});
        AdsTest::TearDown();
    }

    /// One of the five real adapters, over its sandbox, with every placement set.
    std::unique_ptr<Brawlvane::Ads::IAdsManager> Make(Brawlvane::Ads::AdvertiserType type) {
        // The identifiers go by position: banner, interstitial, reward, app. Ironsource is given
        // an entry of its own below, with a single key.
        const Brawlvane::Ads::AdvertiserSettings e =
            Entry(type, true, 1, {"banner", "inter", "reward", "app"});
        switch (type) {
            case Brawlvane::Ads::AdvertiserType::Admob:
                return std::make_unique<Brawlvane::Ads::AdmobManager>(e);
            case Brawlvane::Ads::AdvertiserType::Facebook:
                return std::make_unique<Brawlvane::Ads::FacebookAdsManager>(bv::SceneObject::Create("host"),
                                                                            e);
            case Brawlvane::Ads::AdvertiserType::Ironsource:
                return std::make_unique<Brawlvane::Ads::IronsourceAdsManager>(
                    Entry(type, true, 1, {"app-key"}));
            case Brawlvane::Ads::AdvertiserType::Unity:
                return std::make_unique<Brawlvane::Ads::UnityAdsManager>(e, true);
            // Any type not named above also ends up as Vungle, so pass only the five.
            default:
                return std::make_unique<Brawlvane::Ads::VungleAdsManager>(e);
        }
    }
    /// Initialises the kit without a configuration address and returns the manager.
    Manager* Init() {
        // The settings asset must be registered before the kit starts and looks for it.
        AddSettings();
        // With an empty address nothing is fetched and start-up finishes inside this call, which
        // is why isInitialized can be checked without stepping a frame.
        Manager::InitSDK("", nullptr, false);
        Manager* m = Manager::Instance();
        EXPECT_TRUE(m->isInitialized());
        // Attached after start-up, so the log holds only what the test's own requests cause. The
        // fixture keeps a share so the test can read it.
        events = std::make_shared<EventLog>();
        m->addAnalyticListener(events);
        return m;
    }
    // The manager owns the network; the returned pointer is good as long as the adapter stays in
    // its list. Networks are appended unsorted, so the order of the Add calls is the order in
    // which they are tried, whatever their weight.
    FakeNetwork* Add(Manager* m, Brawlvane::Ads::AdvertiserType type = Brawlvane::Ads::AdvertiserType::Admob,
                     int weight = 0) {
        auto n = std::make_unique<FakeNetwork>(type, weight);
        FakeNetwork* raw = n.get();
        m->AdsManagerList().push_back(std::move(n));
        return raw;
    }
    static void Pref(std::string_view key, std::string_view value) {
        Brawlvane::Ads::KitPrefs::SetString(key, value);
    }
    // Moves the game clock directly, without stepping a frame.
    static void At(float seconds) { bv::Time::time = seconds; }

    std::shared_ptr<EventLog> events;
};

}  // namespace bvtest
