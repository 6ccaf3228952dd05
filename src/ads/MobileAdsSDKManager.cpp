/*
 * Turns the loaded settings into network adapters. Each InitSDK overload wraps the game's callback
 * and passes it to the base class; when the wrapper is called, InitDone builds the adapters and
 * only then does the game's callback run. InitDone walks the entries in order, finds the row in
 * kKinds for each enabled one and appends what its make function returns to the manager's list.
 * That list also tells whether a one-agent network is already taken.
 */
#include "ads/MobileAdsSDKManager.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "ads/LogUtils.h"
#include "ads/adapters/AdcolonyAdsManager.h"
#include "ads/adapters/AdmobManager.h"
#include "ads/adapters/ApplovinManager.h"
#include "ads/adapters/ChartboostManager.h"
#include "ads/adapters/FacebookAdsManager.h"
#include "ads/adapters/IronsourceAdsManager.h"
#include "ads/adapters/UnityAdsManager.h"
#include "ads/adapters/VungleAdsManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Fields.h"

namespace Brawlvane::Ads {
namespace {

using Make = std::function<std::unique_ptr<IAdsManager>(BaseMobileAdsSDKManager&, const AdvertiserSettings&)>;

// Ties an advertiser to its log suffix and its constructor call; another network takes one more
// row in kKinds.
struct AdapterKind {
    AdvertiserType advertiser;
    const char* suffix;
    Make make;
    /// The network's SDK is one agent with one listener: a second entry would take the first one's events.
    bool oneAgent = false;
};

// Networks without an adapter (Heyzap, Unknow) are not listed; Heyzap says so.
// What entry e's network is told about the player, from the kit's settings.
AdPrivacy PrivacyOf(BaseMobileAdsSDKManager& m, const AdvertiserSettings& e) {
    return m.PrivacyFor(e.advertiser);
}

const AdapterKind kKinds[] = {
    {AdvertiserType::Admob, " add AdmobAds ===================",
     [](auto& m, const AdvertiserSettings& e) { return std::make_unique<AdmobManager>(e, PrivacyOf(m, e)); }},
    {AdvertiserType::Vungle, " add VungleAds ===================",
     [](auto& m, const AdvertiserSettings& e) {
         return std::make_unique<VungleAdsManager>(e, PrivacyOf(m, e));
     },
     true},
    {AdvertiserType::AdColony, " add AdColonyAds ===================",
     [](auto& m, const AdvertiserSettings& e) {
         return std::make_unique<AdcolonyAdsManager>(e, PrivacyOf(m, e));
     }},
    {AdvertiserType::Ironsource, " add IronsourceAds ===================",
     [](auto& m, const AdvertiserSettings& e) {
         return std::make_unique<IronsourceAdsManager>(e, PrivacyOf(m, e));
     },
     true},
    {AdvertiserType::Unity, " add UnityAds ===================",
     [](BaseMobileAdsSDKManager& m, const AdvertiserSettings& e) {
         return std::make_unique<UnityAdsManager>(e, m.isTestAdsMode(), PrivacyOf(m, e));
     }},
    {AdvertiserType::Facebook, " add FacebookAds ===================",
     [](BaseMobileAdsSDKManager& m, const AdvertiserSettings& e) {
         return std::make_unique<FacebookAdsManager>(m.gameObject(), e, PrivacyOf(m, e));
     }},
    {AdvertiserType::Chartboost, " add Chartboost ===================",
     [](auto& m, const AdvertiserSettings& e) {
         return std::make_unique<ChartboostManager>(e, PrivacyOf(m, e));
     }},
    {AdvertiserType::AppLovin, " add AppLovin ===================",
     [](auto& m, const AdvertiserSettings& e) {
         return std::make_unique<ApplovinManager>(e, PrivacyOf(m, e));
     }},
};

// The pointer leads into the static table and stays valid. Null means the network has no row, and
// InitDone passes over such an entry.
const AdapterKind* KindOf(AdvertiserType a) {
    for (const auto& k : kKinds)
        if (k.advertiser == a) return &k;
    return nullptr;
}

AdsEventHandler Wrapped(AdsEventHandler callback) {
    return [callback = std::move(callback)](bool success) {
        // Runs whatever success says, so after a failure adapters are still made from the entries
        // the manager holds. It comes first so that the adapters exist when the game's callback
        // runs.
        MobileAdsSDKManager::InitDone();
        if (callback) callback(success);
    };
}

}  // namespace

void MobileAdsSDKManager::InitSDK(AdsEventHandler callback, bool logger) {
    BaseMobileAdsSDKManager::InitSDK("", Wrapped(std::move(callback)), logger);
}

void MobileAdsSDKManager::InitSDK(const std::string& url, AdsEventHandler callback, bool logger) {
    BaseMobileAdsSDKManager::InitSDK(url, Wrapped(std::move(callback)), logger);
}

void MobileAdsSDKManager::InitSDK(bool logger) {
    // The game gives no callback here, yet the wrapper is still passed: it is what calls InitDone.
    BaseMobileAdsSDKManager::InitSDK("", Wrapped(nullptr), logger);
}

void MobileAdsSDKManager::InitDone() {
    BaseMobileAdsSDKManager* manager = Instance();
    // A copy: adapters are made from the entries as sorted, and making one must not disturb the walk.
    const std::vector<Ads::AdvertiserSettings> entries = manager->AdvertiserSettings();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Ads::AdvertiserSettings& entry = entries[i];
        if (!entry.useSDK) continue;
        if (entry.advertiser == AdvertiserType::Heyzap) {
            LogUtils::LogWarning("AdsSDK add Heyzap. But ads not implement.");
            continue;
        }
        const AdapterKind* kind = KindOf(entry.advertiser);
        if (!kind) continue;
        auto& list = manager->AdsManagerList();
        // The list is searched as it grows, so the first enabled entry in sorted order wins. With
        // Vungle enabled at 0 and 3, entry 3 is refused; two Admob entries both get an adapter.
        if (kind->oneAgent &&
            std::any_of(list.begin(), list.end(), [&](const std::unique_ptr<IAdsManager>& a) {
                return a->IsAdsType() == entry.advertiser;
            })) {
            // Not gated by the kit logger: a settings mistake the integrator must see.
            bv::Log::Error(
                "ads kit: entry {} is a second {} entry, refused: that network has one agent per app", i,
                bv::EnumName(entry.advertiser));
            continue;
        }
        // i counts settings entries, not adapters: with entry 0 switched off and entry 1 on, the
        // first adapter is announced as number 1.
        LogUtils::LogWarning("=================== AdsSDK " + std::to_string(i) + kind->suffix);
        // entry belongs to the local copy, so an adapter has to copy what it needs; a reference
        // kept to it would dangle once InitDone returns.
        manager->AdsManagerList().push_back(kind->make(*manager, entry));
    }
}

}  // namespace Brawlvane::Ads
