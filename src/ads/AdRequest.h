#pragma once
/// The request an adapter holds while its ad is on screen. Networks repeat, reorder or drop events;
/// these make sure the game hears the end of a request exactly once and is paid at most once.
#include <string>
#include <utility>

#include "ads/AdCallbacks.h"

namespace Brawlvane::Ads {

/// One interstitial request: opened by Begin, ended once by End; later ends do nothing.
class PendingInter {
public:
    /// A request still open (its close never came) ends as not shown before the new one starts.
    void Begin(AdsEventHandler callback) {
        End(false);
        callback_ = std::move(callback);
        open_ = true;
    }
    bool open() const { return open_; }
    void End(bool success) {
        if (!open_) return;
        open_ = false;
        // Cleared before the call: the game may ask for the next ad from inside it.
        AdsEventHandler cb = std::exchange(callback_, nullptr);
        if (cb) cb(success);
    }

private:
    AdsEventHandler callback_;
    bool open_ = false;
};

/// One rewarded request: the reward callback runs at most once and the close callback exactly once.
/// A reward the network sends after its close is still passed on (until the next request begins): the
/// manager holds the close for a moment to hear it.
class PendingReward {
public:
    void Begin(RewardEventCloseHandler close, RewardEventHandler reward) {
        End(false);
        close_ = std::move(close);
        reward_ = std::move(reward);
        open_ = true;
        decided_ = earned_ = false;
    }
    bool open() const { return open_; }
    bool earned() const { return open_ && earned_; }

    /// The network says the reward was earned.
    void Pay(const std::string& type, double amount) { Decide(true, type, amount); }
    /// The network says it was not (skipped, failed).
    void Deny() { Decide(false, "", 0.0); }
    /// Closes the request; gotReward is whether the reward was paid before it.
    void End(bool success) {
        if (!open_) return;
        open_ = false;
        RewardEventCloseHandler cb = std::exchange(close_, nullptr);
        if (cb) cb(success, earned_);
    }
    /// The ad could not be shown: no reward, and the request ends as failed. A reward already paid
    /// stays paid, and the request then ends as shown.
    void Fail() {
        if (!open_) return;
        Deny();
        End(earned_);
    }

private:
    void Decide(bool earned, const std::string& type, double amount) {
        if (decided_) return;
        decided_ = true;
        earned_ = earned;
        RewardEventHandler cb = std::exchange(reward_, nullptr);
        if (cb) cb(earned, type, amount);
    }

    RewardEventCloseHandler close_;
    RewardEventHandler reward_;
    bool open_ = false;
    bool decided_ = false;
    bool earned_ = false;
};

}  // namespace Brawlvane::Ads
