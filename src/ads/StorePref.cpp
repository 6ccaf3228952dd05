#include "ads/StorePref.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "ads/KitPrefs.h"
#include "ads/KitText.h"
#include "ads/LogUtils.h"
#include "ads/MobileAdsConst.h"
#include "ads/Purchases.h"
#include "engine/base/Log.h"
#include "engine/io/AssetFiles.h"
#include "engine/scene/Resources.h"

namespace Brawlvane::Ads {
namespace {

using KitText::Trim;

std::string Raw(std::string_view key, std::string_view def) { return KitPrefs::GetString(key, def); }
std::string Trimmed(std::string_view key, std::string_view def) { return std::string(Trim(Raw(key, def))); }

// Numbers that do not parse fall back to the key's default.
int IntPref(std::string_view key, int def) {
    return KitText::ParseInt(Raw(key, std::to_string(def))).value_or(def);
}

bool FilterAccepts(std::string_view key, std::string_view eventName, const char* warning) {
    const std::string filter = Trimmed(key, "all");
    if (filter.empty() || eventName.empty() || filter == "all") return true;
    if (KitText::Lower(filter).find(KitText::Lower(eventName)) != std::string::npos) return true;
    LogUtils::LogWarning(std::string(warning) + std::string(eventName) + " - loc: " + filter);
    return false;
}

struct DefaultEntry {
    AdvertiserType advertiser;
    const char* directive;
    const char* link;
    std::vector<const char*> labels;
};

const std::vector<DefaultEntry>& Defaults() {
    static const std::vector<DefaultEntry> d = {
        {AdvertiserType::Admob,
         "USE_ADMOB",
         "docs/ads.md#admob",
         {"Banner ID", "Interstitial ID", "Rewarded ID", "Game ID"}},
        {AdvertiserType::Facebook,
         "USE_FACEBOOK",
         "docs/ads.md#facebook",
         {"Baner ID", "Interstitial ID", "Rewarded ID", "Test DeVice ID"}},
        {AdvertiserType::Unity,
         "USE_UNITYADS",
         "docs/ads.md#unity",
         {"Baner ID", "Interstitial ID", "Rewarded ID", "Game ID"}},
        {AdvertiserType::Ironsource, "USE_IRONSOURCE", "docs/ads.md#ironsource", {"App Key"}},
        {AdvertiserType::AdColony,
         "USE_ADCOLONY",
         "docs/ads.md#adcolony",
         {"Baner ID", "Interstitial ID", "Rewarded Video ID", "Game ID"}},
        {AdvertiserType::Vungle,
         "USE_VUNGLE",
         "docs/ads.md#vungle",
         {"Baner ID", "Interstitial ID", "Rewarded Video ID", "Game ID"}},
        {AdvertiserType::Chartboost,
         "USE_CHARTBOOST",
         "docs/ads.md#chartboost",
         {"SDK APP ID", "App Signature"}},
        {AdvertiserType::AppLovin,
         "USE_APPLOVIN",
         "docs/ads.md#applovin",
         {"Banner ID", "Interstitial ID", "Rewarded ID", "SDK key"}},
    };
    return d;
}

void OverrideBool(bool& field, AdvertiserType a, std::string_view suffix) {
    if (auto v = KitText::ParseBool(Raw(StorePref::NetworkKey(a, suffix), KitText::BoolText(field))))
        field = *v;
}

void OverrideInt(std::int32_t& field, AdvertiserType a, std::string_view suffix) {
    if (auto v = KitText::ParseInt(Raw(StorePref::NetworkKey(a, suffix), std::to_string(field)))) field = *v;
}

void OverrideSlot(AdvertiserSettings& e, InfoAdsType slot, std::string_view suffix) {
    const std::string current = e.Data(slot);
    e.Data(slot, Trimmed(StorePref::NetworkKey(e.advertiser, suffix), current));
}

// Identifier keys differ per network: the same slot is a banner id for one and an SDK key for another.
void OverrideIds(AdvertiserSettings& e) {
    using A = AdvertiserType;
    switch (e.advertiser) {
        case A::Admob:
        case A::Vungle:
        case A::AdColony:
        case A::Unity:
        case A::Facebook:
        case A::AppLovin:
            OverrideSlot(e, InfoAdsType::BannerId, "BannerId");
            OverrideSlot(e, InfoAdsType::InterId, "InterId");
            OverrideSlot(e, InfoAdsType::RewardId, "RewardId");
            if (e.advertiser == A::Facebook)
                OverrideSlot(e, InfoAdsType::TestDeviceId, "TEST_DEVICE_ID");
            else
                OverrideSlot(e, InfoAdsType::AppId, "AppId");
            break;
        case A::Ironsource:
        case A::Heyzap:
            OverrideSlot(e, InfoAdsType::SDKKey, "SdkData");
            break;
        case A::Chartboost:
            OverrideSlot(e, InfoAdsType::SDKKey, "SdkData");
            OverrideSlot(e, InfoAdsType::AppSignature, "AppSign");
            break;
        case A::Unknow:
            break;
    }
}

AdSettings* LoadAsset() {
    const std::string name = StorePref::AdsSettingDataFileName();
    std::string error;
    bv::Asset* asset = bv::Resources::LoadAsset(name, error);
    if (auto* s = dynamic_cast<AdSettings*>(asset)) return s;
    // A broken file is a fault worth seeing whatever the kit logger says; a missing one is not.
    if (asset)
        bv::Log::Error("AdSettings: \"{}\" holds another asset type", name);
    else if (bv::AssetFiles::Exists(bv::Resources::AssetRoot() + "/resources/" + name + ".json"))
        bv::Log::Error("AdSettings: {}", error);
    LogUtils::Log("AdSettings LoadAdsettings null -> create new instance.");
    return static_cast<AdSettings*>(bv::Resources::Add(name, std::make_unique<AdSettings>()));
}

}  // namespace

int StorePref::TimeShowAds() { return IntPref(PrefKey::TIME_ADS, 15); }
int StorePref::LevelShowAds() { return IntPref(PrefKey::LEVEL_ADS, 0); }
int StorePref::CurrentLevel() { return IntPref(PrefKey::CURRENT_LEVEL, 0); }
int StorePref::DftAdsCount() { return std::max(1, IntPref(PrefKey::DFT_ADS_CFG, 10)); }
bool StorePref::DftAdsISHighLevel() {
    return KitText::ParseBool(Raw(PrefKey::DFT_ADS_HIGHLV_CFG, "false")).value_or(false);
}
int StorePref::BanerPosition() { return IntPref(PrefKey::BANNER_POSITION, 1); }
bool StorePref::DisableBannerAds() {
    return IsRemovedAds() || Trimmed(PrefKey::DISABLE_BANNER_ADS, "true") == "true";
}
int StorePref::TimeReloadAds() { return IntPref(PrefKey::TIME_RETRY_ADS, 60); }
int StorePref::ShowTimeout() { return std::max(0, IntPref(PrefKey::SHOW_TIMEOUT, 60)); }

FrequencyCap StorePref::Cap(SupportedAdTypes format) {
    const std::string text =
        Trimmed(format == SupportedAdTypes::Rewarded ? PrefKey::CAP_REWARD : PrefKey::CAP_INTER, "");
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return {};
    const auto count = KitText::ParseInt(KitText::Trim(std::string_view(text).substr(0, slash)));
    const auto period = KitText::ParseInt(KitText::Trim(std::string_view(text).substr(slash + 1)));
    if (!count || !period) return {};
    return {*count, *period};
}

int StorePref::Played() { return IntPref(PrefKey::PLAYED, 0); }
void StorePref::Played(int played) { KitPrefs::SetString(PrefKey::PLAYED, std::to_string(played)); }
bool StorePref::IsRemovedAds() { return Purchases::AdsRemoved(); }

bool StorePref::EventInterAccepts(std::string_view eventName) {
    return FilterAccepts(PrefKey::EVA_INTER, eventName, "AdsManager disable show Inter ads - eventName: ");
}
bool StorePref::EventRewardAccepts(std::string_view eventName) {
    return FilterAccepts(PrefKey::EVA_REWARD, eventName,
                         "AdsManager disable show rewardvideo ads - eventName: ");
}

bool StorePref::ClearCache() { return KitText::Lower(Trimmed(PrefKey::CLEAR_CACHE, "false")) == "true"; }
bool StorePref::DebugLogging(bool current) {
    return Trimmed(PrefKey::DEBUG, current ? "true" : "false") == "true";
}
std::string StorePref::PackageUpdate() { return Trimmed(PrefKey::PACKAGE_UPDATE, ""); }
std::string StorePref::AdsList() { return Trimmed(PrefKey::ADS_LIST, ""); }
std::string StorePref::GetTrimmed(std::string_view key, std::string_view defaultValue) {
    return Trimmed(key, defaultValue);
}

std::string StorePref::AdsSettingDataFileName() { return "AdsSettingsData"; }

std::string StorePref::NetworkKey(AdvertiserType advertiser, std::string_view suffix) {
    std::string key(MobileAdsConst::PlatformName());
    key += '_';
    key += bv::EnumName(advertiser);
    key += '_';
    key += suffix;
    return key;
}

void StorePref::UpdateAdvertiserSettings(std::vector<AdvertiserSettings>& list) {
    for (const auto& d : Defaults()) {
        const bool present = std::any_of(list.begin(), list.end(), [&](const AdvertiserSettings& e) {
            return e.advertiser == d.advertiser;
        });
        if (present) continue;
        std::vector<AdvertiserId> ids;
        for (const char* label : d.labels) ids.emplace_back(label);
        list.emplace_back(d.advertiser, d.link, d.directive, std::move(ids));
    }
}

AdSettings* StorePref::LoadAdsettings() {
    AdSettings* settings = LoadAsset();
    if (MobileAdsConst::IsEditor()) {
        LogUtils::Log(
            "AdSettings LoadAdsettings in the editor: settings come unchanged from the resource file.");
        return settings;
    }
    settings->isTestAdsMode =
        Trimmed(PrefKey::TEST_ADS, settings->isTestAdsMode ? "true" : "false") == "true";
    const std::string mode = KitText::Upper(Raw(PrefKey::MediationMode, "OrderMediation"));
    settings->mediationMode = mode == KitText::Upper(bv::EnumName(MediationMode::OrderMediation))
                                  ? MediationMode::OrderMediation
                                  : MediationMode::PercentMediation;

    auto& list = settings->advertiserSettings;
    LogUtils::Log("AdSettings advertiser list count: " + std::to_string(list.size()));
    UpdateAdvertiserSettings(list);

    int enabled = 0;
    for (auto& e : list) {
        OverrideBool(e.useSDK, e.advertiser, "UseSDK");
        OverrideInt(e.weight, e.advertiser, "Weight");
        if (e.useSDK) {
            ++enabled;
            OverrideIds(e);
        }
        // The key may make a network child-directed, never undo the asset's flag.
        bool child = e.directedForChildren;
        OverrideBool(child, e.advertiser, "DirectedChild");
        e.directedForChildren = e.directedForChildren || child;
    }
    LogUtils::Log("AdSettings LoadAdsettings SDK USE: " + std::to_string(enabled));
    return settings;
}

}  // namespace Brawlvane::Ads
