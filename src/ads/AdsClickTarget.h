#pragma once
/// AdsClickTarget: makes a kit-made UI object clickable; a click runs onClick.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Brawlvane::Ads {

class AdsClickTarget : public bv::Behaviour, public bv::IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(bv::PointerEventData&) override {
        // A copy: the handler may destroy this object.
        if (auto f = onClick) f();
    }
};

}  // namespace Brawlvane::Ads
