#pragma once
/// What the networks report that a studio needs: each impression's value from the network's paid event,
/// and each load's latency and fill. Adapters report here; the manager passes it to the analytics
/// listeners.
#include <string>

#include "ads/AdTypes.h"

namespace Brawlvane::Ads {

struct AdImpression {
    AdvertiserType network = AdvertiserType::Unknow;
    SupportedAdTypes format = SupportedAdTypes::None;
    std::string placement;
    long long valueMicros = 0;
    std::string currency;
    std::string precision;
};

/// One impression, from the network's paid event.
void ReportImpression(const AdImpression& impression);
/// One load answered: filled or not, seconds after it was asked.
void ReportLoad(AdvertiserType network, SupportedAdTypes format, bool filled, float seconds);

/// When a network was asked for an ad, for the load's latency.
struct LoadClock {
    float askedAt = -1.0f;
    void Asked();
    /// Reports the answer of the load asked last; an answer nobody asked for is not reported.
    void Answered(AdvertiserType network, SupportedAdTypes format, bool filled);
};

}  // namespace Brawlvane::Ads
