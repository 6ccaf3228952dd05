#pragma once
// A boss's moves that reach past its fists: from a few metres off it starts one of them (a shock wave, a
// bolt, a leap) instead of only walking in. Sits on the boss beside its AI; the moves themselves are
// attack records whose clips call the model's BossMoves or throw the unit's power effect.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/UnitModel.h"

namespace Brawlvane {

class BossReach : public bv::Behaviour {
public:
    std::vector<std::shared_ptr<DamageObject>> ReachList;
    /// The hero's distance along the street within which a reach move may start.
    float minDistance = 2.5f;
    float maxDistance = 8.0f;
    /// Seconds between two reach moves; the first waits as long after the boss spots the hero.
    float interval = 5.0f;
    /// How far apart in depth the hero may be and still be aimed at.
    float depthRange = 1.5f;

    void Fields(bv::FieldVisitor& f) override;
    void Update() override;

private:
    float next_ = -1.0f;
};

}  // namespace Brawlvane
