#pragma once
// A volume that strikes the hero with a fixed blow when the hero enters it: a boss's shock wave, or a
// shove placed in a scene. Standing inside strikes once; leaving and coming back strikes again.
#include <memory>

#include "engine/core/Component.h"
#include "game/UnitModel.h"

namespace Brawlvane {

class BossPush : public bv::Behaviour {
public:
    /// The blow it delivers.
    std::shared_ptr<DamageObject> damage = std::make_shared<DamageObject>();

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    void OnTriggerEnter(bv::Collider* other) override;

    /// Replaces the blow; a boss's move hands over its attack record here.
    void SetDame(const DamageObject& d) { damage = std::make_shared<DamageObject>(d); }
    void SetDame(const std::shared_ptr<DamageObject>& d) {
        if (d) damage = d;
    }
};

}  // namespace Brawlvane
