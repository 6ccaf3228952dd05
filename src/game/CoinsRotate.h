#pragma once
// Spins a coin about its own up axis.
#include "engine/core/Component.h"

namespace Brawlvane {

class CoinsRotate : public bv::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 90.0f;
    void Update() override;
};

}  // namespace Brawlvane
