#pragma once
/// ShowRequest: one interstitial or rewarded request between the manager and the network that shows it.
/// Networks repeat, reorder or drop their events; the request makes sure the game hears its end once,
/// is paid at most once, hears a reward that follows the close within a grace window, and is not left
/// waiting when the close never comes.
#include <functional>
#include <string>

#include "ads/AdCallbacks.h"
#include "ads/AdTypes.h"

namespace Brawlvane::Ads {

/// How a request ended, as the game heard it.
enum class ShowOutcome {
    Shown,     ///< an ad was shown and closed (or ended after paying)
    Failed,    ///< a network was picked but could not show
    Refused,   ///< no network was asked: a gate, a filter, the cap, or nothing ready
    TimedOut,  ///< the close never came; the kit ended the request itself
};

/// The end of one request.
struct AdRequestEnd {
    int request = 0;  ///< numbered from 1 per run
    SupportedAdTypes format = SupportedAdTypes::None;
    /// The network that was asked; Unknow when none was.
    AdvertiserType network = AdvertiserType::Unknow;
    ShowOutcome outcome = ShowOutcome::Refused;
    bool reward = false;  ///< the reward was paid
    int closes = 0;       ///< times the game's close callback ran (the contract is one)
};

class ShowRequest {
public:
    /// A reward that arrives this long after the close is still paid.
    static constexpr float kRewardGraceSeconds = 2.0f;

    using Ended = std::function<void(const AdRequestEnd&)>;

    ShowRequest(int id, AdvertiserType network, float startedAt, float timeoutSeconds, Ended ended);
    static ShowRequest Inter(int id, AdvertiserType network, float now, float timeout, AdsEventHandler cb,
                             Ended ended);
    static ShowRequest Reward(int id, AdvertiserType network, float now, float timeout,
                              RewardEventCloseHandler close, RewardEventHandler reward, Ended ended);

    /// The network's reward decision (earned or not); later ones are dropped.
    void OnReward(bool earned, const std::string& type, double amount, float now);
    /// The network's close or failure. success false: the ad was not shown.
    void OnClose(bool success, bool gotReward, float now);
    /// Ends a request whose close is overdue, or a held close whose grace window is over.
    void Tick(float now);
    bool ended() const { return ended_; }
    AdvertiserType network() const { return end_.network; }

private:
    void Decide(bool earned, const std::string& type, double amount);
    void End(ShowOutcome outcome);

    AdRequestEnd end_;
    float startedAt_ = 0.0f;
    float timeout_ = 0.0f;
    AdsEventHandler inter_;
    RewardEventCloseHandler close_;
    RewardEventHandler reward_;
    Ended ended_cb_;
    bool rewarded_ = false;  // a rewarded request (else an interstitial)
    bool decided_ = false;
    bool closeHeld_ = false;
    float closedAt_ = 0.0f;
    bool ended_ = false;
};

}  // namespace Brawlvane::Ads

template <>
struct bv::EnumNames<Brawlvane::Ads::ShowOutcome> {
    using E = Brawlvane::Ads::ShowOutcome;
    static constexpr std::pair<E, const char*> values[] = {
        {E::Shown, "shown"}, {E::Failed, "failed"}, {E::Refused, "refused"}, {E::TimedOut, "timed-out"}};
};
