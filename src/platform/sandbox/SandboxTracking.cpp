/*
 * Answers a tracking permission request at once with NotDetermined, after adding it to a
 * process-wide count that starts at zero and is not reset.
 */
#include "platform/sandbox/SandboxTracking.h"

#include "engine/base/Log.h"

namespace Brawlvane::Sandbox::Vungle {
namespace {
int& Requests() {
    static int n = 0;
    return n;
}
}  // namespace

TrackingStatus RequestTrackingAuthorization() {
    ++Requests();
    bv::Log::Info("tracking: permission requested; no prompt on this platform, answered not determined");
    return TrackingStatus::NotDetermined;
}

int TrackingRequests() { return Requests(); }

}  // namespace Brawlvane::Sandbox::Vungle
