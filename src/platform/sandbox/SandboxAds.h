#pragma once
/// Sandboxed ad networks: the shared script, scheduler and presenter behind every sandbox SDK.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace Brawlvane::Sandbox {

enum class Network { MobileAds, Audience, Ironsource, UnityAds, Vungle };
enum class Format { Banner, Interstitial, Rewarded };

/// How a shown ad ends from the viewer's side.
enum class Ending {
    Completed,    ///< watched to the end, then closed
    Skipped,      ///< skipped before the end
    ClosedEarly,  ///< closed before the end
};

/// When a scripted event arrives: after this many frames and this many unscaled seconds, both.
struct Delay {
    int frames = 1;
    float seconds = 0.0f;
};

/// What one impression earned, as a network's paid event reports it.
struct PaidValue {
    long long valueMicros = 0;  ///< in millionths of the currency unit
    std::string currency = "USD";
    std::string precision = "estimated";  ///< "precise", "estimated", "publisher" or "unknown"
};

/// What a network does for one ad format. Tests change it before the adapter asks.
struct Script {
    bool fill = true;        ///< loads succeed
    int failFirstLoads = 0;  ///< this many loads fail before fill applies
    std::string loadError = "No fill";
    Delay loadDelay{};
    bool failShow = false;  ///< shows fail to start
    std::string showError = "Ad failed to show";
    Ending ending = Ending::Completed;
    Delay showDelay{};                         ///< how long the headless presenter keeps the ad up
    PaidValue paid{1500, "USD", "estimated"};  ///< what each impression earns
    std::string rewardType = "coins";
    double rewardAmount = 10.0;
    // Networks that misbehave, so the kit is tested against them.
    bool duplicateClose = false;    ///< the close event arrives twice
    bool rewardAfterClose = false;  ///< the reward event comes after the close (and again)
    Delay lateReward{};             ///< how long after the close that reward comes
    bool noClose = false;           ///< the close event never comes
    bool failAfterReward = false;   ///< pays, then reports the show as failed (networks with a reward event)
};

/// What a network has been asked to do, per format.
struct Stats {
    int loads = 0;
    int shows = 0;
    std::vector<std::string> loadIds;  ///< ad unit or placement of each load
    int personalised = 0;              ///< filled loads that were personalised ads
    int nonPersonalised = 0;           ///< filled loads that were contextual ads
    /// Decided when the ad filled, from what the network had been told by then; shows use it.
    bool filledPersonalised = false;
    int personalisedShows = 0;
    int nonPersonalisedShows = 0;
    bool lastShowPersonalised = false;
};

/// What a network was told about the player, through its own SDK calls. Like the real networks, a
/// network told nothing serves personalised ads.
struct Privacy {
    bool consent = true;
    bool childDirected = false;
    bool doNotSell = false;  ///< the player opted out of the sale and sharing of their data
    bool Personalised() const { return consent && !childDirected && !doNotSell; }
};

/// A full-screen ad being presented.
struct Presentation {
    Network network;
    Format format;
    std::string adUnit;
    Ending scriptedEnding;
    Delay scriptedDelay;
    bool personalised = true;
};

/// Shows a full-screen ad and reports how it ended. The desktop overlay plugs in here; the default
/// ends the ad as scripted after the scripted delay, with nothing drawn.
using Presenter = std::function<void(const Presentation&, std::function<void(Ending)> done)>;

/// The engine system that owns the sandbox networks of one run: scripts, counters, the presenter and
/// the queue of pending events, delivered on the main thread after the frame's timers.
class SandboxAds : public bv::EngineSystem {
public:
    /// The current engine's sandbox, added on first use.
    static SandboxAds& Get();

    Script& script(Network n, Format f) { return scripts_[Index(n, f)]; }
    Stats& stats(Network n, Format f) { return stats_[Index(n, f)]; }
    /// What network n was told; each sandbox SDK writes it from its own privacy calls.
    Privacy& privacy(Network n) { return privacy_[static_cast<int>(n)]; }
    /// Empty: back to the headless presenter.
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    /// Runs fn on the main thread once the delay has passed (never inside the calling frame stage).
    void Schedule(Delay delay, std::function<void()> fn);
    /// Hands a full-screen ad to the presenter.
    void Present(const Presentation& p, std::function<void(Ending)> done);
    /// Events still waiting.
    std::size_t pending() const { return queue_.size(); }

    /// A scripted load: after the load delay, loaded() or failed(message). Counts the load, and whether
    /// the filled ad is personalised: never when the network was told no consent or child-directed.
    void Load(Network n, Format f, const std::string& id, std::function<void()> loaded,
              std::function<void(const std::string&)> failed);
    /// A scripted show: failed(message) when the script says so, else opened() and the presentation,
    /// then finished(ending). Counts the show.
    void Show(Network n, Format f, const std::string& id, std::function<void()> opened,
              std::function<void(const std::string&)> failed, std::function<void(Ending)> finished,
              std::function<void(const PaidValue&)> paid = {});

    /// Shared per-network state (the SDKs with one global agent keep theirs here, per run).
    template <typename T>
    std::shared_ptr<T> Service(Network n) {
        auto& slot = services_[static_cast<int>(n)];
        if (!slot) slot = std::make_shared<T>();
        return std::static_pointer_cast<T>(slot);
    }

    void OnAfterTimers() override;

private:
    static int Index(Network n, Format f) { return static_cast<int>(n) * 3 + static_cast<int>(f); }
    int LoadsSoFar(Network n, Format f) const { return stats_[Index(n, f)].loads; }

    struct Pending {
        int dueFrame;
        float dueTime;
        unsigned long order;
        std::function<void()> fn;
    };
    Script scripts_[15];
    Stats stats_[15];
    Privacy privacy_[5];
    Presenter presenter_;
    std::vector<Pending> queue_;
    unsigned long order_ = 0;
    std::shared_ptr<void> services_[5];
};

/// Wraps fn so it runs only while token is alive: events of a destroyed ad object are dropped.
template <typename T, typename F>
auto WhileAlive(const std::shared_ptr<T>& token, F fn) {
    return [weak = std::weak_ptr<T>(token), fn = std::move(fn)](auto&&... args) {
        if (auto keep = weak.lock()) fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace Brawlvane::Sandbox
