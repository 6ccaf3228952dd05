/*
 * Start hooks the particle system's stop event, and the handler plays the named sound at the
 * system's position.
 */
#include "ui/Particlesystem.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GlobalAudioPlayer.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(Particlesystem);

void Particlesystem::Start() {
    if (!particle) particle = gameObject()->GetComponent<bv::ParticleSystem>();
    bv::ParticleSystem* p = particle.get();
    if (!p) return;
    // The stop has to be reported through the callback for the handler added next to run.
    p->stopAction = bv::ParticleStopAction::Callback;
    p->onStopped.Add(this, [this](bv::ParticleSystem*) { OnParticleSystemStopped(); });
}

void Particlesystem::OnDestroy() {
    // The handler captures this, so it must not outlive the component; the particle system may
    // already be gone.
    if (bv::ParticleSystem* p = particle.get()) p->onStopped.Remove(this);
}

void Particlesystem::OnParticleSystemStopped() {
    if (bv::ParticleSystem* p = particle.get())
        GlobalAudioPlayer::PlaySFXAtPosition(nameSound, p->transform()->position());
}

}  // namespace Brawlvane
