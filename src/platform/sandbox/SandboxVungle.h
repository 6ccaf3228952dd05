#pragma once
/// Sandboxed Vungle network: one agent with an app id, an initialised event, playable changes per
/// placement, play with options and an ad-end event.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/sandbox/SandboxAds.h"

namespace Brawlvane::Sandbox::Vungle {

using Option = std::variant<bool, std::string>;
using Options = std::map<std::string, Option>;
enum class BannerPosition { TopCenter, BottomCenter };

struct Listener {
    std::function<void()> OnInitialized;
    std::function<void(const std::string& placementId, bool playable)> OnPlayable;
    std::function<void(const std::string& placementId)> OnStart;
    std::function<void(const std::string& placementId)> OnAdEnd;
    std::function<void(const std::string& placementId, const PaidValue&)> OnImpression;
    std::function<void(const std::string& placementId, const std::string& message)> OnError;
};

class Agent : public std::enable_shared_from_this<Agent> {
public:
    static std::shared_ptr<Agent> Get();

    /// Held weakly.
    void SetListener(const std::shared_ptr<Listener>& l) { listener_ = l; }
    void SetLogEnable(bool on) { logEnabled = on; }
    void Init(std::string appId);
    /// The player's consent to personalised ads.
    void UpdateConsentStatus(bool accepted);
    /// The app is directed at children: ads are never personalised.
    void UpdateCoppaStatus(bool childDirected);
    /// The player opted out of the sale of their data.
    void UpdateCCPAStatus(bool optedOut);
    bool IsInitialized() const { return initialized_; }
    /// The format picks the script the placement follows.
    void LoadAd(const std::string& placementId, Format format);
    bool IsAdvertAvailable(const std::string& placementId) const;
    void PlayAd(const std::string& placementId, Options options);
    void LoadBanner(const std::string& placementId, BannerPosition position);
    void ShowBanner(const std::string& placementId);
    void CloseBanner(const std::string&) { bannerVisible = false; }

    std::string appId;
    bool logEnabled = false;
    Options lastOptions;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    bool bannerVisible = false;

private:
    struct Placement {
        Format format = Format::Interstitial;
        bool available = false;
    };
    std::shared_ptr<Listener> L() const { return listener_.lock(); }
    std::weak_ptr<Listener> listener_;
    std::map<std::string, Placement> placements_;
    bool initialized_ = false;
};

}  // namespace Brawlvane::Sandbox::Vungle
