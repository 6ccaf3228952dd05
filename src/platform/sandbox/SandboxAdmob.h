#pragma once
/// Sandboxed AdMob network: interstitial and rewarded ad objects and a banner view, scripted per run.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/sandbox/SandboxAds.h"

namespace Brawlvane::Sandbox::Admob {

/// Initialises the network; the completion receives each mediation adapter's name and readiness.
void Initialize(std::function<void(const std::map<std::string, bool>&)> completion);
bool Initialized();

/// Settings that apply to every later ad request.
struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    /// Requests carry the non-personalised flag (the player gave no consent).
    bool nonPersonalizedAds = false;
    /// Restricted data processing: the player opted out of the sale of their data.
    bool restrictedDataProcessing = false;
};
void SetRequestConfiguration(const RequestConfiguration& configuration);
const RequestConfiguration& GetRequestConfiguration();

struct Reward {
    std::string type;
    double amount = 0.0;
};

/// Load → loaded / failed to load; show → opening, then closed (or failed to show).
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual ~InterstitialAd() = default;
    void LoadAd();
    bool IsLoaded() const { return loaded_; }
    void Show();
    void Destroy() { loaded_ = false; }
    const std::string& adUnitId() const { return adUnitId_; }

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void(const std::string&)> OnAdFailedToShow;
    /// The impression's value (micros, currency, precision).
    std::function<void(const PaidValue&)> OnPaidEvent;

protected:
    virtual Format format() const { return Format::Interstitial; }
    virtual void Finished(Ending ending);
    std::string adUnitId_;
    bool loaded_ = false;
};

/// The interstitial's events plus the earned reward (type and amount) when watched to the end.
class RewardedAd : public InterstitialAd {
public:
    using InterstitialAd::InterstitialAd;
    std::function<void(const Reward&)> OnUserEarnedReward;

protected:
    Format format() const override { return Format::Rewarded; }
    void Finished(Ending ending) override;
};

enum class AdSize { Banner, SmartBanner };

/// A banner view: visible by itself once loaded, like the real one, until hidden.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, int position)
        : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
    void LoadAd();
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void Destroy() { visible_ = loaded_ = false; }
    bool IsVisible() const { return visible_; }
    AdSize size() const { return size_; }
    int position() const { return position_; }

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string&)> OnAdFailedToLoad;

private:
    std::string adUnitId_;
    AdSize size_;
    int position_;
    bool loaded_ = false;
    bool visible_ = false;
};

}  // namespace Brawlvane::Sandbox::Admob
