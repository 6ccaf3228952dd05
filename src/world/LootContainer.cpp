/*
 * Runs the opening sequence that all container kinds share: Hit marks the container spent and
 * starts DropStep, which waits, lets the kind drop its item and then schedules the removal.
 * Derived kinds supply the timing through style() and the item through Drop().
 */
#include "world/LootContainer.h"

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ProjectSettings.h"
#include "game/GlobalAudioPlayer.h"
#include "world/LootStats.h"

namespace Brawlvane {

namespace {
constexpr const char* kHitSound = "CrateHit";
constexpr const char* kLayer = "DestroyableObject";
constexpr const char* kOpeningClip = "Opening";
}  // namespace

void LootContainer::JoinDestroyableLayer() {
    if (const int layer = bv::ProjectSettings::NameToLayer(kLayer); layer >= 0) gameObject()->SetLayer(layer);
}

void LootContainer::Hit(const std::shared_ptr<DamageObject>&) {
    if (isOneHit) return;
    // Set before the routine starts, so a second blow during the drop delay can't start another
    // DropStep and drop twice.
    isOneHit = true;
    LootStats::ContainerOpened();
    GlobalAudioPlayer::PlaySFXAtPosition(kHitSound, transform()->position());
    if (style().opensAtHit) PlayOpening();
    StartRoutine(DropStep(), "DropStep");
}

bv::Routine LootContainer::DropStep() {
    co_await bv::Seconds{kDropDelay};
    const Style s = style();
    if (!s.opensAtHit) PlayOpening();
    Drop();
    if (s.removeAfterDrop >= 0.0f) bv::Destroy(gameObject(), s.removeAfterDrop);
}

void LootContainer::PlayOpening() {
    if (auto* animation = GetComponent<bv::Animation>()) animation->Play(kOpeningClip);
}

bv::SceneObject* LootContainer::ThrowOut(const bv::Template& item, const bv::Vector3& at) const {
    if (!item) return nullptr;
    bv::SceneObject* copy = bv::Instantiate(item, at, bv::Quaternion::identity());
    const float u = bv::Random::Range(kThrowSideMin, kThrowSideMax);
    const float v = bv::Random::Range(-kThrowDepth, kThrowDepth);
    // The sign of direction is reversed: direction 1 with u = 2 gives an x velocity of -2. A copy
    // without a Rigidbody is still returned, but gets no velocity.
    if (auto* rb = copy->GetComponent<bv::Rigidbody>())
        rb->SetVelocity({u * (0.0f - direction), kThrowUp, v});
    return copy;
}

}  // namespace Brawlvane
