#pragma once
// Plays a sound where a particle effect ends (a burst's pop, a sparkle's chime).
#include <string>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class Particlesystem : public bv::Behaviour {
public:
    std::string nameSound;
    bv::Ref<bv::ParticleSystem> particle;

    void Fields(bv::FieldVisitor& f) override { f("nameSound", nameSound)("particle", particle); }
    void Start() override;
    void OnDestroy() override;
    /// The system stopped: its sound plays at its position.
    void OnParticleSystemStopped();
};

}  // namespace Brawlvane
