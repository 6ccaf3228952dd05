#pragma once
/// AdsClickTarget: makes a kit-made UI object clickable; a click runs onClick.
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Brawlvane::Ads {

class AdsClickTarget : public bv::Behaviour, public bv::IPointerClickHandler {
public:
    std::function<void()> onClick;
    /// Runs when the object is destroyed.
    std::function<void()> onGone;
    void OnPointerClick(bv::PointerEventData&) override {
        // A copy: the handler may destroy this object.
        if (auto f = onClick) f();
    }
    void OnDestroy() override {
        if (auto f = std::exchange(onGone, nullptr)) f();
    }
};

}  // namespace Brawlvane::Ads
