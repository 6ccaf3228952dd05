/*
 * Sends impressions and load results to the manager and drops them when there is none; LoadClock
 * turns an asked and an answered time into a latency.
 */
#include "ads/AdReports.h"

#include "ads/BaseMobileAdsSDKManager.h"
#include "engine/base/Time.h"

namespace Brawlvane::Ads {

void ReportImpression(const AdImpression& impression) {
    if (auto* m = BaseMobileAdsSDKManager::Existing()) m->Impression(impression);
}

void ReportLoad(AdvertiserType network, SupportedAdTypes format, bool filled, float seconds) {
    if (auto* m = BaseMobileAdsSDKManager::Existing()) m->Load(network, format, filled, seconds);
}

void LoadClock::Asked() { askedAt = bv::Time::unscaledTime; }

void LoadClock::Answered(AdvertiserType network, SupportedAdTypes format, bool filled) {
    if (askedAt < 0.0f) return;
    ReportLoad(network, format, filled, bv::Time::unscaledTime - askedAt);
    // Back to -1, so a repeated answer stops at the check above.
    askedAt = -1.0f;
}

}  // namespace Brawlvane::Ads
