#pragma once
/// The ads kit's settings asset ("AdsSettingsData") and its per-network records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdTypes.h"
#include "engine/scene/Asset.h"

namespace Brawlvane::Ads {

/// One identifier of a network: the value and the label shown when editing the asset.
struct AdvertiserId {
    std::string data;
    std::string displayName;

    AdvertiserId() = default;
    explicit AdvertiserId(std::string displayName_) : displayName(std::move(displayName_)) {}
    void Fields(bv::FieldVisitor& f) { f("data", data)("displayName", displayName); }
};

/// One ad network's entry: switch, weight and identifiers (indexed by InfoAdsType).
struct AdvertiserSettings {
    AdvertiserType advertiser = AdvertiserType::Admob;
    bool useSDK = false;
    std::string preprocessorDirective;
    std::string sdkLink;
    std::vector<AdvertiserId> infoList;
    bool directedForChildren = false;
    std::int32_t weight = 0;

    AdvertiserSettings() = default;
    /// A disabled entry of weight 0.
    AdvertiserSettings(AdvertiserType advertiser_, std::string sdkLink_, std::string preprocessorDirective_,
                       std::vector<AdvertiserId> infoList_)
        : advertiser(advertiser_),
          preprocessorDirective(std::move(preprocessorDirective_)),
          sdkLink(std::move(sdkLink_)),
          infoList(std::move(infoList_)) {}

    /// The slot's value without surrounding blanks; "" when the slot does not exist or is empty.
    std::string Data(InfoAdsType infoAdsType) const;
    /// Stores value as given into an existing slot; a slot past the list is ignored.
    void Data(InfoAdsType infoAdsType, std::string_view value);

    void Fields(bv::FieldVisitor& f) {
        f("advertiser", advertiser)("useSDK", useSDK)("preprocessorDirective", preprocessorDirective)(
            "sdkLink", sdkLink)("infoList", infoList)("directedForChildren", directedForChildren)("weight",
                                                                                                  weight);
    }
};

/// The kit's settings asset. Besides the networks it names where the remote configuration comes from,
/// so no address lives in code: `configUrl` is the file the game asks for at start-up (the command line's
/// --config-url replaces it) and `checkUpdateServer` the base address of the check-update service.
/// The start-up's service identities live here too: the analytics API key, the push service's
/// application id and the app-events application id.
class AdSettings : public bv::Asset {
public:
    std::vector<AdvertiserSettings> advertiserSettings;
    MediationMode mediationMode = MediationMode::OrderMediation;
    bool isTestAdsMode = false;
    std::string configUrl;
    std::string checkUpdateServer;
    std::string metricaApiKey;
    std::string pushAppId;
    std::string facebookAppId;
    /// The build may serve personalised ads to a player who accepted them on the consent screen; false:
    /// never, whatever the answer. Consent itself is the player's answer (Consent), never this flag.
    bool hasUserConsent = true;
    /// The game is directed at children: no network serves personalised ads, whatever the consent.
    bool childDirected = false;

    /// The shipped asset as the resources folder holds it, without creating or changing anything;
    /// null when there is no engine or no such asset.
    static const AdSettings* Shipped();

    void Fields(bv::FieldVisitor& f) override {
        f("advertiserSettings", advertiserSettings)("mediationMode", mediationMode)(
            "isTestAdsMode", isTestAdsMode)("configUrl", configUrl)("checkUpdateServer", checkUpdateServer)(
            "metricaApiKey", metricaApiKey)("pushAppId", pushAppId)("facebookAppId", facebookAppId)(
            "hasUserConsent", hasUserConsent)("childDirected", childDirected);
    }
};

}  // namespace Brawlvane::Ads
