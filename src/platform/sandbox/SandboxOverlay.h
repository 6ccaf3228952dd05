#pragma once
/// The desktop presenter of sandboxed ads: a full-screen overlay that says it is a test ad, with a close
/// control, and for rewarded videos watch and skip controls. The viewer's choice ends the ad.
#include "platform/sandbox/SandboxAds.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane::Sandbox {

class SandboxOverlay {
public:
    /// Drawn above every game screen.
    static constexpr int kSortingOrder = 32000;

    /// The presenter that puts the overlay up (the window build installs it; headless runs keep the
    /// scripted presenter).
    static Presenter Make();
    /// The overlay on screen now, or null.
    static bv::SceneObject* Current();
    /// Its controls, by name: "Close", "Watch" and "Skip" (rewarded only); null when absent.
    static bv::SceneObject* Control(const char* name);
};

}  // namespace Brawlvane::Sandbox
