#pragma once
// The warning an unguardable blow gives: while it winds up, the unit's model pulses in a hot tint, so a
// player knows to step or jump away instead of raising the guard. Sits on the model; the renderers are
// gathered once, so a fight adds nothing per blow.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Fields.h"

namespace bv {
class MeshRenderer;
class ModelRenderer;
}  // namespace bv

namespace Brawlvane {

class WindUpTint : public bv::Behaviour {
public:
    bv::Color tint = bv::Color(1.0f, 0.3f, 0.05f, 1.0f);
    /// Pulses per second.
    float rate = 6.0f;

    void Fields(bv::FieldVisitor& f) override { f("tint", tint)("rate", rate); }
    void Update() override;

    /// Starts the warning, for at most `seconds` (the hit frame or the end of the attack stops it sooner).
    void Warn(float seconds);
    void Stop();
    bool warning() const { return until_ > 0.0f; }

private:
    void Gather();
    void Apply(float strength);

    template <typename R>
    struct Part {
        bv::Ref<R> renderer;
        bv::Color emission;
    };
    template <typename R>
    static void Tint(std::vector<Part<R>>& parts, const bv::Color& tint, float strength);
    std::vector<Part<bv::MeshRenderer>> parts_;
    std::vector<Part<bv::ModelRenderer>> meshes_;  // a model file's meshes
    bool gathered_ = false;
    float until_ = 0.0f;
    float started_ = 0.0f;
};

}  // namespace Brawlvane
