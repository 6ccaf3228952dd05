/*
 * Drives this network's events on top of the shared SandboxAds: loads and shows go there under
 * kNet, and their answers come back as calls on the listener. LoadAd records a placement's format,
 * a successful load makes it available, and PlayAd uses that up. Callbacks are wrapped in
 * WhileAlive with the agent's shared pointer, so the agent must be owned by one. The listener is
 * held weakly and is looked up again at each event.
 */
#include "platform/sandbox/SandboxVungle.h"

namespace Brawlvane::Sandbox::Vungle {
namespace {
constexpr Network kNet = Network::Vungle;
}

std::shared_ptr<Agent> Agent::Get() { return SandboxAds::Get().Service<Agent>(kNet); }

void Agent::UpdateConsentStatus(bool accepted) { SandboxAds::Get().privacy(kNet).consent = accepted; }
void Agent::UpdateCCPAStatus(bool optedOut) { SandboxAds::Get().privacy(kNet).doNotSell = optedOut; }
void Agent::UpdateCoppaStatus(bool childDirected) {
    SandboxAds::Get().privacy(kNet).childDirected = childDirected;
}

void Agent::Init(std::string id) {
    appId = std::move(id);
    // The flag is set before the event, so a listener that asks IsInitialized from inside
    // OnInitialized gets true.
    SandboxAds::Get().Schedule({}, WhileAlive(shared_from_this(), [this] {
                                   initialized_ = true;
                                   if (auto l = L(); l && l->OnInitialized) l->OnInitialized();
                               }));
}

bool Agent::IsAdvertAvailable(const std::string& placementId) const {
    // A lookup with find adds no entry, so an unknown placement simply counts as not available.
    auto it = placements_.find(placementId);
    return it != placements_.end() && it->second.available;
}

void Agent::LoadAd(const std::string& placementId, Format format) {
    // PlayAd gets only a placement id and reads the format back from here.
    placements_[placementId].format = format;
    auto self = shared_from_this();
    auto playable = [this, placementId](bool on) {
        placements_[placementId].available = on;
        if (auto l = L(); l && l->OnPlayable) l->OnPlayable(placementId, on);
    };
    SandboxAds::Get().Load(kNet, format, placementId, WhileAlive(self, [playable] { playable(true); }),
                           WhileAlive(self, [this, playable, placementId](const std::string& msg) {
                               // A failed load gives two events in this order: OnPlayable with
                               // false, then OnError with the message.
                               playable(false);
                               if (auto l = L(); l && l->OnError) l->OnError(placementId, msg);
                           }));
}

void Agent::PlayAd(const std::string& placementId, Options options) {
    lastOptions = std::move(options);
    auto self = shared_from_this();
    auto error = [this, placementId](const std::string& msg) {
        if (auto l = L(); l && l->OnError) l->OnError(placementId, msg);
    };
    if (!IsAdvertAvailable(placementId)) {
        SandboxAds::Get().Schedule(
            {}, WhileAlive(self, [error] { error("No ad available for this placement"); }));
        return;
    }
    Placement& p = placements_[placementId];
    // Cleared before any callback runs, so a second PlayAd made from inside OnPlayable is refused
    // until another load succeeds.
    p.available = false;
    const Format format = p.format;
    if (auto l = L(); l && l->OnPlayable) l->OnPlayable(placementId, false);
    SandboxAds::Get().Show(kNet, format, placementId,
                           WhileAlive(self,
                                      [this, placementId] {
                                          if (auto l = L(); l && l->OnStart) l->OnStart(placementId);
                                      }),
                           WhileAlive(self, error),
                           WhileAlive(self,
                                      [this, placementId, format](Ending) {
                                          const Script& sc = SandboxAds::Get().script(kNet, format);
                                          if (sc.noClose) return;
                                          // One end is reported normally, two with duplicateClose,
                                          // and none with noClose, which returned above.
                                          for (int i = sc.duplicateClose ? 2 : 1; i > 0; --i)
                                              if (auto l = L(); l && l->OnAdEnd) l->OnAdEnd(placementId);
                                      }),
                           WhileAlive(self, [this, placementId](const PaidValue& v) {
                               if (auto l = L(); l && l->OnImpression) l->OnImpression(placementId, v);
                           }));
}

void Agent::LoadBanner(const std::string& placementId, BannerPosition position) {
    bannerPosition = position;
    LoadAd(placementId, Format::Banner);
}

void Agent::ShowBanner(const std::string& placementId) {
    // Showing does not use up the availability, unlike PlayAd, so one load serves repeated hiding
    // and showing.
    if (IsAdvertAvailable(placementId)) bannerVisible = true;
}

}  // namespace Brawlvane::Sandbox::Vungle
