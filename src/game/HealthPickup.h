#pragma once
// A health pack: heals the first hero that comes within reach by a fixed amount and is used up.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class HealthPickup : public bv::Behaviour {
public:
    static constexpr int kHealAmount = 25;

    std::string pickupSFX;
    bv::Template pickupEffect;
    float pickUpRange = 1.0f;
    /// Every object tagged "Player" at the first frame.
    std::vector<bv::Ref<bv::SceneObject>> Players;

    void Fields(bv::FieldVisitor& f) override;

    void Start() override;
    void LateUpdate() override;

    /// Heals by 25 within 0..MaxHp (a hero at full health still uses it up), effect, sound, removal.
    void AddHealthToPlayer(bv::SceneObject* player);

private:
    bool used_ = false;
};

}  // namespace Brawlvane
