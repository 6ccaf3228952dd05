#pragma once
// A coin. It rests for a moment after it is dropped, then flies to a hero in reach and pays once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class OrangePickup : public bv::Behaviour {
public:
    static constexpr float kFlightSeconds = 0.2f;

    std::string pickupSFX;
    /// Shown (moved to the coin) when the coin pays; a scene object, not a template.
    bv::Ref<bv::SceneObject> pickupEffect;
    float pickUpRange = 1.0f;
    /// Every object tagged "Player" when the coin is enabled.
    std::vector<bv::Ref<bv::SceneObject>> Players;
    /// The in-level UI manager that counts coins; found in the scene when nobody set it.
    bv::Ref<bv::Component> UI;
    /// Seconds left before the coin may be collected.
    float timeEat = 0.0f;
    /// Already counted.
    bool isOnAdd = false;

    void Fields(bv::FieldVisitor& f) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Effect, sound, one coin to the UI, and the coin is hidden.
    void AddOrange(bv::SceneObject* player);
};

}  // namespace Brawlvane
