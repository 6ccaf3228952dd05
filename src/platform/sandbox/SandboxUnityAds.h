#pragma once
/// Sandboxed Unity Ads network: one agent with a game id, placements that become ready, show by
/// placement, and a finish event with finished, skipped or failed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sandbox/SandboxAds.h"

namespace Brawlvane::Sandbox::UnityAds {

enum class ShowResult { Failed, Skipped, Finished };
enum class BannerPosition { TopCenter, BottomCenter };

struct Listener {
    std::function<void(const std::string& placementId)> OnReady;
    std::function<void(const std::string& message)> OnError;
    /// A placement's load failed (after OnError).
    std::function<void(const std::string& placementId, const std::string& message)> OnFailedToLoad;
    std::function<void(const std::string& placementId)> OnStart;
    std::function<void(const std::string& placementId, ShowResult)> OnFinish;
    std::function<void(const std::string& placementId, const PaidValue&)> OnImpression;
};

class Agent : public std::enable_shared_from_this<Agent> {
public:
    static std::shared_ptr<Agent> Get();

    /// Held weakly; every live listener gets every event.
    void AddListener(const std::shared_ptr<Listener>& l) { listeners_.push_back(l); }
    void Initialize(std::string gameId, bool testMode);
    /// Meta data set before initialising: "gdpr.consent" and "user.nonbehavioral" ("true"/"false"; a
    /// non-behavioural user is a child and never gets a personalised ad); "privacy.consent" "false" is an
    /// opt-out of the sale of the player's data.
    void SetMetaData(const std::string& key, const std::string& value);
    bool IsInitialized() const { return initialized_; }
    /// Requests a placement; the format picks the script it follows. Ready again by itself after a show.
    void Load(const std::string& placementId, Format format);
    bool IsReady(const std::string& placementId) const;
    void Show(const std::string& placementId);

    void SetBannerPosition(BannerPosition p) { bannerPosition = p; }
    void ShowBanner(const std::string& placementId);
    void HideBanner() { bannerVisible = false; }

    std::string gameId;
    bool testMode = false;
    std::map<std::string, std::string> metaData;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    bool bannerVisible = false;

private:
    struct Placement {
        Format format = Format::Interstitial;
        bool ready = false;
    };
    template <typename F>
    void Each(F f);
    std::vector<std::weak_ptr<Listener>> listeners_;
    std::map<std::string, Placement> placements_;
    bool initialized_ = false;
};

}  // namespace Brawlvane::Sandbox::UnityAds
