#pragma once
/// Callback and listener types of the ads kit's public API.
#include <functional>
#include <string>

namespace Brawlvane::Ads {

/// An interstitial request is over: true when an ad was shown and closed, false when none was shown.
using AdsEventHandler = std::function<void(bool success)>;
/// The reward was earned (true) or not; type and amount as the network reports them ("" and 0 if none).
using RewardEventHandler = std::function<void(bool success, const std::string& type, double amount)>;
/// A rewarded request is over: success when an ad was shown and closed; gotReward when it was earned.
using RewardEventCloseHandler = std::function<void(bool success, bool gotReward)>;

/// Receives one event per show attempt.
class IAnalyticListener {
public:
    virtual ~IAnalyticListener() = default;
    virtual void LogEvent(const std::string& action, const std::string& message) = 0;
};

}  // namespace Brawlvane::Ads
