/*
 * Turns two stored integers into the player's privacy choices and combines them with the asset's,
 * the entry's and the caller's flags each time a network's privacy is asked for.
 */
#include "ads/Consent.h"

#include "engine/prefs/Prefs.h"

namespace Brawlvane::Ads {

ConsentAnswer Consent::Answer() {
    // The default of -1 marks a missing key, so a refusal stored as 0 stays distinct from no
    // answer.
    switch (bv::Prefs::GetInt(kAnswerKey, -1)) {
        case 1:
            return ConsentAnswer::Accepted;
        case 0:
            return ConsentAnswer::Declined;
        default:
            return ConsentAnswer::Unanswered;
    }
}

void Consent::SetAnswer(bool accepted) { bv::Prefs::SetInt(kAnswerKey, accepted ? 1 : 0); }
bool Consent::DoNotSell() { return bv::Prefs::GetInt(kDoNotSellKey, 0) == 1; }
void Consent::SetDoNotSell(bool doNotSell) { bv::Prefs::SetInt(kDoNotSellKey, doNotSell ? 1 : 0); }

AdPrivacy Consent::PrivacyFor(const AdSettings* settings, const AdvertiserSettings* e, bool childDirected) {
    AdPrivacy p;
    // The asset can only withhold consent, never grant it; null settings leave the player's answer
    // to decide.
    p.userConsent = Answer() == ConsentAnswer::Accepted && (!settings || settings->hasUserConsent);
    p.childDirected = childDirected || (settings && settings->childDirected) || (e && e->directedForChildren);
    p.doNotSell = DoNotSell();
    return p;
}

}  // namespace Brawlvane::Ads
