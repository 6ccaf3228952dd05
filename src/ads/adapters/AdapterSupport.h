#pragma once
/// Helpers every network adapter shares: blank identifiers and the growing reload delay.
#include <algorithm>
#include <string>
#include <string_view>

#include "ads/LogUtils.h"
#include "ads/StorePref.h"
#include "engine/base/Time.h"

namespace Brawlvane::Ads {

/// An identifier that is empty or "disable" switches its ad type off.
inline bool IsBlankId(std::string_view id) { return id.empty() || id == "disable"; }

/// Reload delay after failed loads: the base delay, then three times as long after each reload.
struct ReloadBackOff {
    float lastReload = 0.0f;
    int total = 60;

    void Start() {
        total = StorePref::TimeReloadAds();
        lastReload = bv::Time::time;
    }
    void Reset() { total = StorePref::TimeReloadAds(); }
    /// More than the current limit has passed since the last request.
    bool Due() const { return bv::Time::time - lastReload > static_cast<float>(total); }
    void Grow() { total = 3 * std::max(total, StorePref::TimeReloadAds()); }
};

/// Readiness with the reload back-off every network shares: past the limit since the last request (and
/// not while its ad is on screen), request again and lengthen the limit.
template <typename Request>
bool ReadyOrReload(bool ready, bool showing, ReloadBackOff& reload, const char* what, Request&& request) {
    if (ready) {
        reload.Reset();
        return true;
    }
    if (showing || !reload.Due()) return false;
    LogUtils::LogError("{} not loaded. You have done {}s from: {}s to reload.", what, reload.total,
                       StorePref::TimeReloadAds());
    reload.lastReload = bv::Time::time;
    request();
    reload.Grow();
    return false;
}

}  // namespace Brawlvane::Ads
