#pragma once
/// Sandboxed ironSource network: one agent initialised with an app key, availability, load, show and
/// the rewarded and close events, delivered to one listener.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sandbox/SandboxAds.h"

namespace Brawlvane::Sandbox::Ironsource {

struct Placement {
    std::string rewardName;
    double rewardAmount = 0.0;
};

/// The agent's events; any may be left empty.
struct Listener {
    std::function<void()> InterstitialAdReady;
    std::function<void(const std::string&)> InterstitialAdLoadFailed;
    std::function<void()> InterstitialAdOpened;
    std::function<void()> InterstitialAdClosed;
    std::function<void(const std::string&)> InterstitialAdShowFailed;
    std::function<void(bool)> RewardedVideoAvailabilityChanged;
    std::function<void()> RewardedVideoAdOpened;
    std::function<void(const Placement&)> RewardedVideoAdRewarded;
    std::function<void()> RewardedVideoAdClosed;
    std::function<void(const std::string&)> RewardedVideoAdShowFailed;
    /// An impression's data: the ad unit and what it earned.
    std::function<void(const std::string& adUnit, const PaidValue&)> ImpressionDataReady;
    std::function<void()> BannerAdLoaded;
    std::function<void(const std::string&)> BannerAdLoadFailed;
};

enum class BannerSize { Banner, Smart };
enum class BannerPosition { Top, Bottom };

class Agent : public std::enable_shared_from_this<Agent> {
public:
    /// The run's agent.
    static std::shared_ptr<Agent> Get();
    /// A stand-in for the device's advertising id.
    static std::string AdvertiserId() { return "00000000-sandbox-0000-advertiser"; }

    /// Held weakly: a listener that is gone receives nothing.
    void SetListener(const std::shared_ptr<Listener>& l) { listener_ = l; }
    void SetConsent(bool c);
    /// Network meta data; "is_child_directed" = "true"/"false" marks a child-directed audience,
    /// "do_not_sell" = "true" an opt-out of the sale of the player's data.
    void SetMetaData(const std::string& key, const std::string& value);
    void SetUserId(std::string id) { userId = std::move(id); }
    void ShouldTrackNetworkState(bool t) { trackNetwork = t; }
    void SetClientSideCallbacks(bool c) { clientSide = c; }
    /// Starts the ad units named ("rewardedvideo", "interstitial", "banner"); rewarded videos load by
    /// themselves.
    void Init(std::string appKey, std::vector<std::string> adUnits);

    void LoadInterstitial();
    bool IsInterstitialReady() const { return interReady_; }
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const { return rewardReady_; }
    void ShowRewardedVideo();
    /// Asks for a rewarded video again (the agent loads one by itself at start and after each show).
    void LoadRewardedVideo() { LoadRewarded(); }
    void LoadBanner(BannerSize size, BannerPosition position);
    void DisplayBanner() { bannerVisible = bannerLoaded_; }
    void HideBanner() { bannerVisible = false; }

    // What the agent was told, for tests.
    std::string appKey;
    std::vector<std::string> adUnits;
    bool consent = false;
    bool childDirected = false;
    bool trackNetwork = false;
    bool clientSide = false;
    std::string userId;
    bool bannerVisible = false;

private:
    std::shared_ptr<Listener> L() const { return listener_.lock(); }
    void LoadRewarded();
    std::weak_ptr<Listener> listener_;
    bool interReady_ = false;
    bool rewardReady_ = false;
    bool bannerLoaded_ = false;
};

}  // namespace Brawlvane::Sandbox::Ironsource
