/*
 * Starts the linked particle system and a sound at the trigger's position when a collider tagged
 * Player enters, using the system's own playing state as the guard against repeats.
 */
#include "world/BatEfx.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/GlobalAudioPlayer.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(BatEfx);

void BatEfx::Fields(bv::FieldVisitor& f) { f("batefx", batefx); }

void BatEfx::OnTriggerEnter(bv::Collider* other) {
    if (!other->gameObject()->CompareTag("Player")) return;
    bv::ParticleSystem* swarm = batefx.get();
    // Without a linked swarm the sound stays silent too.
    if (!swarm || swarm->isPlaying()) return;
    swarm->Play();
    GlobalAudioPlayer::PlaySFXAtPosition("Bat", transform()->position());
}

}  // namespace Brawlvane
