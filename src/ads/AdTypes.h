#pragma once
/// Enumerations of the ads kit; their names appear in preference keys, log lines and settings files.
#include <cstdint>
#include <utility>

#include "engine/scene/Fields.h"

namespace Brawlvane::Ads {

enum class AdvertiserType : std::int32_t {
    Admob = 0,
    Vungle = 1,
    AdColony = 2,
    Ironsource = 3,
    Unity = 4,
    Facebook = 5,
    Chartboost = 6,
    Heyzap = 7,
    AppLovin = 8,
    Unknow = 9,
};

enum class MediationMode : std::int32_t { OrderMediation = 0, PercentMediation = 1 };

enum class SupportedAdTypes : std::int32_t { None = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };

/// Slot of AdvertiserSettings::infoList. Networks keep different identifiers in the same slot.
enum class InfoAdsType : std::int32_t {
    BannerId = 0,
    SDKKey = 0,
    InterId = 1,
    AppSignature = 1,
    RewardId = 2,
    AppId = 3,
    TestDeviceId = 3,
};

}  // namespace Brawlvane::Ads

template <>
struct bv::EnumNames<Brawlvane::Ads::AdvertiserType> {
    using E = Brawlvane::Ads::AdvertiserType;
    static constexpr std::pair<E, const char*> values[] = {
        {E::Admob, "Admob"},           {E::Vungle, "Vungle"}, {E::AdColony, "AdColony"},
        {E::Ironsource, "Ironsource"}, {E::Unity, "Unity"},   {E::Facebook, "Facebook"},
        {E::Chartboost, "Chartboost"}, {E::Heyzap, "Heyzap"}, {E::AppLovin, "AppLovin"},
        {E::Unknow, "Unknow"},
    };
};

namespace Brawlvane::Ads {

/// What the player agreed to, as every network is told it: personalised ads need consent, an audience
/// that is not child-directed and no opt-out of data sharing. Told nothing, a network hears no consent.
struct AdPrivacy {
    bool userConsent = false;
    bool childDirected = false;
    /// The player opted out of the sale and sharing of their data.
    bool doNotSell = false;
    bool Personalised() const { return userConsent && !childDirected && !doNotSell; }
};

}  // namespace Brawlvane::Ads

template <>
struct bv::EnumNames<Brawlvane::Ads::MediationMode> {
    using E = Brawlvane::Ads::MediationMode;
    static constexpr std::pair<E, const char*> values[] = {{E::OrderMediation, "OrderMediation"},
                                                           {E::PercentMediation, "PercentMediation"}};
};

template <>
struct bv::EnumNames<Brawlvane::Ads::SupportedAdTypes> {
    using E = Brawlvane::Ads::SupportedAdTypes;
    static constexpr std::pair<E, const char*> values[] = {{E::None, "None"},
                                                           {E::Banner, "Banner"},
                                                           {E::Interstitial, "Interstitial"},
                                                           {E::Rewarded, "Rewarded"}};
};
