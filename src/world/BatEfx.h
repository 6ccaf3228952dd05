#pragma once
// A trigger that sends a bat swarm up with its screech when the hero walks in; while the swarm still
// flies, walking through again starts nothing new.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bv {
class ParticleSystem;
}

namespace Brawlvane {

class BatEfx : public bv::Behaviour {
public:
    bv::Ref<bv::ParticleSystem> batefx;

    void Fields(bv::FieldVisitor& f) override;
    void OnTriggerEnter(bv::Collider* other) override;
};

}  // namespace Brawlvane
