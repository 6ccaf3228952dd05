/*
 * Simulates an ad agent that tracks each placement by its id, with a format and a ready flag. Load
 * records the format and sets the flag on success; Show needs the flag and initialisation, clears
 * the flag, and loads the placement again once the show has ended or failed. Results go to all
 * listeners still alive, and a listener may leave events empty. Privacy metadata is also
 * translated into this network's record in SandboxAds.
 */
#include "platform/sandbox/SandboxUnityAds.h"

namespace Brawlvane::Sandbox::UnityAds {
namespace {
constexpr Network kNet = Network::UnityAds;
}

void Agent::SetMetaData(const std::string& key, const std::string& value) {
    metaData[key] = value;
    Privacy& p = SandboxAds::Get().privacy(kNet);
    if (key == "gdpr.consent") p.consent = value == "true";
    if (key == "user.nonbehavioral") p.childDirected = value == "true";
    // The sense is inverted: "false" for this key is an opt-out of sale and sets doNotSell, and
    // any other value clears it.
    if (key == "privacy.consent") p.doNotSell = value == "false";
}

std::shared_ptr<Agent> Agent::Get() { return SandboxAds::Get().Service<Agent>(kNet); }

template <typename F>
void Agent::Each(F f) {
    // Copy first: a handler may add listeners.
    auto list = listeners_;
    // Locking keeps a listener alive for its whole call and skips those already gone.
    for (auto& w : list)
        if (auto l = w.lock()) f(*l);
}

void Agent::Initialize(std::string id, bool test) {
    gameId = std::move(id);
    testMode = test;
    // IsReady stays false until this runs, even for placements that have finished loading.
    SandboxAds::Get().Schedule({}, WhileAlive(shared_from_this(), [this] { initialized_ = true; }));
}

bool Agent::IsReady(const std::string& placementId) const {
    // Using find leaves the map alone, so asking about an unknown id gives false without creating
    // a placement.
    auto it = placements_.find(placementId);
    return initialized_ && it != placements_.end() && it->second.ready;
}

void Agent::Load(const std::string& placementId, Format format) {
    // Creates the placement on first use. An existing ready flag is kept, so a reload, even a
    // failed one, does not withdraw an ad already loaded.
    placements_[placementId].format = format;
    auto self = shared_from_this();
    SandboxAds::Get().Load(kNet, format, placementId,
                           WhileAlive(self,
                                      [this, placementId] {
                                          placements_[placementId].ready = true;
                                          if (placements_[placementId].format == Format::Banner)
                                              bannerVisible = true;
                                          Each([&](Listener& l) {
                                              if (l.OnReady) l.OnReady(placementId);
                                          });
                                      }),
                           WhileAlive(self, [this, placementId](const std::string& msg) {
                               Each([&](Listener& l) {
                                   if (l.OnError) l.OnError(msg);
                                   if (l.OnFailedToLoad) l.OnFailedToLoad(placementId, msg);
                               });
                           }));
}

void Agent::Show(const std::string& placementId) {
    auto self = shared_from_this();
    // Holds its own copy of the id, because the callbacks below may run after the caller's string
    // is gone.
    auto finish = [this, placementId](ShowResult r) {
        Each([&](Listener& l) {
            if (l.OnFinish) l.OnFinish(placementId, r);
        });
    };
    if (!IsReady(placementId)) {
        SandboxAds::Get().Schedule({}, WhileAlive(self, [finish] { finish(ShowResult::Failed); }));
        return;
    }
    Placement& p = placements_[placementId];
    // Cleared before the show starts, so a second Show for the same id reports Failed until a load
    // succeeds.
    p.ready = false;
    const Format format = p.format;
    SandboxAds::Get().Show(kNet, format, placementId,
                           WhileAlive(self,
                                      [this, placementId] {
                                          Each([&](Listener& l) {
                                              if (l.OnStart) l.OnStart(placementId);
                                          });
                                      }),
                           WhileAlive(self,
                                      [this, finish, placementId, format](const std::string&) {
                                          finish(ShowResult::Failed);
                                          Load(placementId, format);
                                      }),
                           WhileAlive(self,
                                      [this, finish, placementId, format](Ending e) {
                                          const Script& sc = SandboxAds::Get().script(kNet, format);
                                          // Only a full view counts as Finished; Skipped covers
                                          // both the skip and the early close.
                                          const ShowResult r = e == Ending::Completed ? ShowResult::Finished
                                                                                      : ShowResult::Skipped;
                                          if (!sc.noClose) {
                                              finish(r);
                                              if (sc.duplicateClose) finish(r);
                                          }
                                          // Outside the noClose test, so the next ad loads even
                                          // when no finish event was sent.
                                          Load(placementId, format);
                                      }),
                           WhileAlive(self, [this, placementId](const PaidValue& v) {
                               Each([&](Listener& l) {
                                   if (l.OnImpression) l.OnImpression(placementId, v);
                               });
                           }));
}

void Agent::ShowBanner(const std::string& placementId) {
    // Unlike Show, this does not use up the ready flag, so a loaded banner can be shown again.
    if (IsReady(placementId)) bannerVisible = true;
}

}  // namespace Brawlvane::Sandbox::UnityAds
