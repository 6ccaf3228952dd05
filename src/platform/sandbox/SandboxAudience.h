#pragma once
/// Sandboxed Audience Network: interstitial and rewarded video objects and an ad view, scripted per run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sandbox/SandboxAds.h"

namespace Brawlvane::Sandbox::Audience {

void Initialize();
bool Initialized();
void AddTestDevice(const std::string& deviceId);
const std::vector<std::string>& TestDevices();
/// The app's audience includes children: ads are never personalised.
void SetMixedAudience(bool mixed);
/// The player allowed tracking (consent); without it ads are contextual.
void SetAdvertiserTrackingEnabled(bool enabled);
/// "LDU" (limited data use): the player opted out of the sale of their data; empty: no limit.
void SetDataProcessingOptions(const std::vector<std::string>& options);

/// Load → did load / did fail; Show() starts it (false when it cannot), then impression and did close.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    explicit InterstitialAd(std::string placementId) : placementId_(std::move(placementId)) {}
    virtual ~InterstitialAd() = default;
    void LoadAd();
    bool IsValid() const { return loaded_; }
    bool Show();
    void Dispose() {
        loaded_ = false;
        disposed_ = true;
    }
    bool disposed() const { return disposed_; }

    std::function<void()> DidLoad;
    std::function<void(const std::string&)> DidFailWithError;
    std::function<void()> WillLogImpression;
    /// The impression's revenue.
    std::function<void(const PaidValue&)> DidLogImpressionValue;
    std::function<void()> DidClose;

protected:
    virtual Format format() const { return Format::Interstitial; }
    virtual void Finished(Ending ending);
    std::string placementId_;
    bool loaded_ = false;
    bool disposed_ = false;
};

/// Adds the completion event, sent only when the video was watched to the end.
class RewardedVideoAd : public InterstitialAd {
public:
    using InterstitialAd::InterstitialAd;
    std::function<void()> DidComplete;

protected:
    Format format() const override { return Format::Rewarded; }
    void Finished(Ending ending) override;
};

/// A 50-pixel-high banner registered on a host object; hidden until Show.
class AdView : public std::enable_shared_from_this<AdView> {
public:
    enum class Position { Top, Bottom };
    AdView(std::string placementId, int height) : placementId_(std::move(placementId)), height_(height) {}
    void Register(void* host) { host_ = host; }
    void LoadAd();
    bool IsValid() const { return loaded_; }
    bool Show(Position p);
    void Dispose() { loaded_ = visible_ = false; }
    bool IsVisible() const { return visible_; }
    int height() const { return height_; }
    Position position() const { return position_; }

    std::function<void()> DidLoad;
    std::function<void(const std::string&)> DidFailWithError;

private:
    std::string placementId_;
    int height_;
    void* host_ = nullptr;
    bool loaded_ = false;
    bool visible_ = false;
    Position position_ = Position::Bottom;
};

}  // namespace Brawlvane::Sandbox::Audience
