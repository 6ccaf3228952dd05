#pragma once
// Removes a one-shot effect's object once its particle systems have played out.
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class DestroyVfx : public bv::Behaviour {
public:
    std::vector<bv::Ref<bv::ParticleSystem>> vfx;

    void Fields(bv::FieldVisitor& f) override { f("vfx", vfx); }
    /// For each system: the object goes after that system's duration plus its longest particle life.
    void Start() override;
};

}  // namespace Brawlvane
