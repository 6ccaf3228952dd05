#include "ui/DestroyVfx.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(DestroyVfx);

void DestroyVfx::Start() {
    // Unset references are skipped; a duration of 2 seconds and a particle life of 0.5 ask for
    // removal after 2.5 seconds.
    for (const auto& ref : vfx)
        if (bv::ParticleSystem* p = ref.get()) bv::Destroy(gameObject(), p->duration + p->startLifetime);
}

}  // namespace Brawlvane
