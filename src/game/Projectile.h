#pragma once
// Something thrown or shot: flies straight along the thrower's facing and strikes what carries its target
// tag. The thrower sets direction and blow right after enabling it; the launch waits a moment for that.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Template.h"
#include "game/UnitModel.h"

namespace bv {
class Collider;
}

namespace Brawlvane {

class Projectile : public bv::Behaviour {
public:
    static constexpr float kInitDelay = 0.02f;

    float speed = 10.0f;
    /// A power effect that moves with its unit.
    bool isFollow = false;
    /// Thrown by the hero: strikes enemies; otherwise strikes the hero.
    bool isPlayer = false;
    /// Removed after its first blow that lands.
    bool isOneDestroy = false;
    bv::Template EffectOnSpawn;
    DIRECTION direction = DIRECTION::Right;
    /// The blow it delivers (shared with the thrower's attack record).
    std::shared_ptr<DamageObject> damage = std::make_shared<DamageObject>();
    /// Tag of what it can strike; set at launch.
    std::string tagTarget;

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<Projectile>& m) { m.on("Init", &Projectile::Init); }

    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(bv::Collider* other) override;

    void SetDamage(const std::shared_ptr<DamageObject>& d) { damage = d; }
    /// Faces and launches it, turns its collider into a trigger and picks the target tag.
    void Init();

private:
    bv::Vector3 pendingVelocity_;
    bool updateVelocity_ = false;
    bool spent_ = false;
};

}  // namespace Brawlvane
