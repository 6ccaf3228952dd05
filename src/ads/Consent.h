#pragma once
/// Consent: the player's answer to the consent screen and the "do not sell or share" choice, kept in the
/// store outside the kit's key space, so no configuration file can write or wipe them.
#include <string_view>

#include "ads/AdSettings.h"
#include "ads/AdTypes.h"

namespace Brawlvane::Ads {

enum class ConsentAnswer { Unanswered, Accepted, Declined };

class Consent {
public:
    static constexpr std::string_view kAnswerKey = "privacy/consent";
    static constexpr std::string_view kDoNotSellKey = "privacy/doNotSell";

    static ConsentAnswer Answer();
    static void SetAnswer(bool accepted);
    /// The player asked that their data is neither sold nor shared (US state privacy laws).
    static bool DoNotSell();
    static void SetDoNotSell(bool doNotSell);

    /// What entry e's network is told: consent only once the player accepted (and the build allows
    /// personalised ads at all); child-directed when the asset, the entry or the game says so.
    static AdPrivacy PrivacyFor(const AdSettings* settings, const AdvertiserSettings* e, bool childDirected);
};

}  // namespace Brawlvane::Ads
