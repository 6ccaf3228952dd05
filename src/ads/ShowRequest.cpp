#include "ads/ShowRequest.h"

#include <utility>

namespace Brawlvane::Ads {

ShowRequest::ShowRequest(int id, AdvertiserType network, float startedAt, float timeoutSeconds, Ended ended)
    : startedAt_(startedAt), timeout_(timeoutSeconds), ended_cb_(std::move(ended)) {
    end_.request = id;
    end_.network = network;
}

ShowRequest ShowRequest::Inter(int id, AdvertiserType network, float now, float timeout, AdsEventHandler cb,
                               Ended ended) {
    ShowRequest r(id, network, now, timeout, std::move(ended));
    r.end_.format = SupportedAdTypes::Interstitial;
    r.inter_ = std::move(cb);
    return r;
}

ShowRequest ShowRequest::Reward(int id, AdvertiserType network, float now, float timeout,
                                RewardEventCloseHandler close, RewardEventHandler reward, Ended ended) {
    ShowRequest r(id, network, now, timeout, std::move(ended));
    r.end_.format = SupportedAdTypes::Rewarded;
    r.rewarded_ = true;
    r.close_ = std::move(close);
    r.reward_ = std::move(reward);
    return r;
}

void ShowRequest::Decide(bool earned, const std::string& type, double amount) {
    if (decided_) return;
    decided_ = true;
    end_.reward = earned;
    if (auto cb = std::exchange(reward_, nullptr)) cb(earned, type, amount);
}

void ShowRequest::OnReward(bool earned, const std::string& type, double amount, float) {
    if (ended_ || !rewarded_ || decided_) return;
    Decide(earned, type, amount);
    if (closeHeld_) End(ShowOutcome::Shown);
}

void ShowRequest::OnClose(bool success, bool gotReward, float now) {
    if (ended_ || closeHeld_) return;
    if (!rewarded_) {
        End(success ? ShowOutcome::Shown : ShowOutcome::Failed);
        return;
    }
    if (!success) {
        // Paid, then failed: the player saw enough to earn it, so the request ends as shown with it.
        if (end_.reward) return End(ShowOutcome::Shown);
        Decide(false, "", 0.0);
        return End(ShowOutcome::Failed);
    }
    // A network that reports the reward only through its close.
    if (!decided_ && gotReward) Decide(true, "", 0.0);
    if (decided_) return End(ShowOutcome::Shown);
    // Some networks send the reward after the close: hold the close for a moment.
    closeHeld_ = true;
    closedAt_ = now;
}

void ShowRequest::Tick(float now) {
    if (ended_) return;
    if (closeHeld_) {
        if (now - closedAt_ < kRewardGraceSeconds) return;
        Decide(false, "", 0.0);
        return End(ShowOutcome::Shown);
    }
    if (timeout_ <= 0.0f || now - startedAt_ < timeout_) return;
    if (rewarded_) Decide(false, "", 0.0);
    End(ShowOutcome::TimedOut);
}

void ShowRequest::End(ShowOutcome outcome) {
    if (ended_) return;
    ended_ = true;
    end_.outcome = outcome;
    // A timed-out request is reported as closed: the game moves on as after any other ad.
    const bool success = outcome == ShowOutcome::Shown || outcome == ShowOutcome::TimedOut;
    reward_ = nullptr;
    if (auto cb = std::exchange(inter_, nullptr)) {
        ++end_.closes;
        cb(success);
    }
    if (auto cb = std::exchange(close_, nullptr)) {
        ++end_.closes;
        cb(success, end_.reward);
    }
    if (auto cb = std::exchange(ended_cb_, nullptr)) cb(end_);
}

}  // namespace Brawlvane::Ads
