#pragma once
// On the touch controls' root: while they are shown, the share of the screen their controls cover at the
// left, right and bottom edges goes to ScreenMargins, so the camera keeps the fight clear of them.
#include "engine/core/Component.h"

namespace Brawlvane {

class ControlsMargin : public bv::Behaviour {
public:
    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace Brawlvane
