// The settings asset: identifier slots, default entries, loading the shipped file, missing or broken files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AdsTestSupport.h"
#include "ads/LogUtils.h"
#include "engine/base/Log.h"

namespace {

using namespace Brawlvane::Ads;
using A = AdvertiserType;

// Covers the settings asset itself: how an entry's identifier slots are read and written, which
// default entries are added, and what loading does with a good, missing or broken file.
// UpdateAdvertiserSettings fills a list up to eight networks, and LoadAdsettings returns an asset
// whose list has been completed in the same way. The loading tests depend on the asset root, which
// has to be set before the first load, and they use the log to tell a loaded asset from a newly
// created one.
class AdsSettings : public bvtest::AdsTest {};

TEST_F(AdsSettings, DataSlotRules) {
    std::vector<AdvertiserSettings> list;
    // Starting from an empty list gives the default order, which puts Ironsource at index 3 and
    // Admob at index 0.
    StorePref::UpdateAdvertiserSettings(list);
    AdvertiserSettings& ironsource = list[3];
    ASSERT_EQ(ironsource.advertiser, A::Ironsource);
    // A write to a slot the entry lacks is dropped. The list does not grow, and a later read gives
    // an empty string.
    ironsource.Data(InfoAdsType::RewardId, "x");
    EXPECT_EQ(ironsource.Data(InfoAdsType::RewardId), "") << "one-slot entry: slot 2 does not exist";
    ASSERT_EQ(ironsource.infoList.size(), 1u);

    AdvertiserSettings& admob = list[0];
    // Several identifier names share one slot: what is written as BannerId is read back as SDKKey,
    // AppSignature as InterId, and TestDeviceId as AppId. Writing one name therefore changes the
    // other.
    admob.Data(InfoAdsType::BannerId, "  ban  ");
    admob.Data(InfoAdsType::AppSignature, "inter");
    admob.Data(InfoAdsType::TestDeviceId, "app");
    EXPECT_EQ(admob.Data(InfoAdsType::SDKKey), "ban") << "read trimmed";
    EXPECT_EQ(admob.infoList[0].data, "  ban  ") << "stored as given";
    EXPECT_EQ(admob.Data(InfoAdsType::InterId), "inter");
    EXPECT_EQ(admob.Data(InfoAdsType::AppId), "app");
    // A value outside the enum gives an empty string instead of indexing before the start of the
    // list.
    EXPECT_EQ(admob.Data(static_cast<InfoAdsType>(-1)), "");
    EXPECT_EQ(AdvertiserSettings().Data(InfoAdsType::BannerId), "") << "no list at all";
}

TEST_F(AdsSettings, DefaultEntriesAppendOnlyMissingNetworks) {
    // The two entries are in the reverse of the default order and carry their own weights, so any
    // sorting or resetting would show.
    std::vector<AdvertiserSettings> list = {Entry(A::Unity, true, 7), Entry(A::Admob, true, 5)};
    StorePref::UpdateAdvertiserSettings(list);
    const A order[] = {A::Unity,    A::Admob,  A::Facebook,   A::Ironsource,
                       A::AdColony, A::Vungle, A::Chartboost, A::AppLovin};
    // The sizes must match before the loop below indexes both sequences.
    ASSERT_EQ(list.size(), std::size(order));
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].advertiser, order[i]) << i;
    EXPECT_TRUE(list[1].useSDK);
    EXPECT_EQ(list[1].weight, 5);
    EXPECT_EQ(list[1].Data(InfoAdsType::BannerId), "b") << "an existing entry is kept unchanged";

    struct Expected {
        size_t index;
        const char* directive;
        std::vector<std::string> labels;
    };
    // The index is the position in the completed list. Unity and Admob are left out because they
    // came from the caller and not from the defaults.
    const Expected expected[] = {
        {2, "USE_FACEBOOK", {"Baner ID", "Interstitial ID", "Rewarded ID", "Test DeVice ID"}},
        {3, "USE_IRONSOURCE", {"App Key"}},
        {4, "USE_ADCOLONY", {"Baner ID", "Interstitial ID", "Rewarded Video ID", "Game ID"}},
        {5, "USE_VUNGLE", {"Baner ID", "Interstitial ID", "Rewarded Video ID", "Game ID"}},
        {6, "USE_CHARTBOOST", {"SDK APP ID", "App Signature"}},
        {7, "USE_APPLOVIN", {"Banner ID", "Interstitial ID", "Rewarded ID", "SDK key"}},
    };
    for (const auto& e : expected) {
        const AdvertiserSettings& s = list[e.index];
        SCOPED_TRACE(e.directive);
        EXPECT_EQ(s.preprocessorDirective, e.directive);
        // A default entry starts disabled with weight 0 and empty identifiers, so adding it does
        // not switch a network on.
        EXPECT_FALSE(s.useSDK);
        EXPECT_EQ(s.weight, 0);
        EXPECT_FALSE(s.directedForChildren);
        EXPECT_FALSE(s.sdkLink.empty());
        std::vector<std::string> labels;
        for (const auto& id : s.infoList) {
            labels.push_back(id.displayName);
            EXPECT_TRUE(id.data.empty());
        }
        // Comparing whole vectors checks the number and order of the slots as well as their
        // labels.
        EXPECT_EQ(labels, e.labels);
    }

    std::vector<AdvertiserSettings> empty;
    StorePref::UpdateAdvertiserSettings(empty);
    ASSERT_EQ(empty.size(), 8u);
    EXPECT_EQ(empty[0].advertiser, A::Admob);
    EXPECT_EQ(empty[0].preprocessorDirective, "USE_ADMOB");
    EXPECT_EQ(empty[0].infoList[3].displayName, "Game ID");
    // With nothing in the list beforehand, Unity takes index 2, after Admob and Facebook.
    EXPECT_EQ(empty[2].preprocessorDirective, "USE_UNITYADS");
}

TEST_F(AdsSettings, ShippedAssetEnablesSandboxNetworks) {
    bv::Resources::SetAssetRoot(BV_DEFAULT_ASSET_DIR);
    AdsKitState::loggerEnabled = true;
    bv::LogCapture log;
    AdSettings* s = StorePref::LoadAdsettings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(log.Count("create new instance"), 0) << "the resources folder holds the asset";
    EXPECT_TRUE(s->isTestAdsMode);
    int enabled = 0;
    for (const auto& e : s->advertiserSettings) {
        // Disabled entries may have empty identifiers. An enabled one needs at least its first
        // slot filled.
        if (!e.useSDK) continue;
        ++enabled;
        EXPECT_NE(e.Data(InfoAdsType::BannerId), "") << bv::EnumName(e.advertiser);
    }
    EXPECT_GE(enabled, 2);
    // The loader's own total must agree with the entries counted here.
    EXPECT_EQ(log.Count("AdSettings LoadAdsettings SDK USE: " + std::to_string(enabled)), 1);
    EXPECT_EQ(s->advertiserSettings.size(), 8u) << "the three networks not in the file are appended";
}

TEST_F(AdsSettings, MissingOrBrokenAssetGivesAFreshOne) {
    AdsKitState::loggerEnabled = true;
    {
        bv::LogCapture log;
        AdSettings* s = StorePref::LoadAdsettings();
        ASSERT_NE(s, nullptr);
        // No asset root was set in this test, so the load finds nothing and builds a new asset.
        // Its list is logged as 0 entries, then completed to 8, none of them enabled.
        EXPECT_EQ(log.Count("Google: AdSettings LoadAdsettings null -> create new instance."), 1);
        EXPECT_EQ(log.Count("Google: AdSettings advertiser list count: 0"), 1);
        EXPECT_EQ(s->advertiserSettings.size(), 8u);
        EXPECT_EQ(log.Count("AdSettings LoadAdsettings SDK USE: 0"), 1);
    }

    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("bv_ads_broken_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "resources");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. The JSON is well formed, but "weight" belongs to a network entry and not to the asset,
    // so reading it fails on an unknown field.
    std::ofstream(dir / "resources" / "AdsSettingsData.json")
        << "{\"asset\": \"AdSettings\", \"fields\": {\"weight\": 1}}";
    engine.reset();
    engine = std::make_unique<bv::Engine>();  // a fresh resource cache
    bv::Resources::SetAssetRoot(dir.string());
    bv::LogCapture log;
    AdSettings* s = StorePref::LoadAdsettings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(log.Count("unknown field", bv::LogLevel::Error), 1) << "a broken file is reported, not hidden";
    // After the error the load goes on as if the file were missing, so the caller still gets an
    // asset.
    EXPECT_EQ(log.Count("create new instance"), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
