#pragma once
/// The platform's advertising-tracking permission prompt, offered through the Vungle SDK. The desktop
/// has no such prompt: the request is logged and answered at once.
namespace Brawlvane::Sandbox::Vungle {

enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

/// Asks for permission to track the user for advertising; returns the answer (the desktop: not
/// determined, which networks treat as no tracking).
TrackingStatus RequestTrackingAuthorization();
/// How many times the prompt was asked for in this process.
int TrackingRequests();

}  // namespace Brawlvane::Sandbox::Vungle
