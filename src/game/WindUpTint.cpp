/*
 * Pulses the emission of all gathered renderers while a warning runs. Warn gathers them on first
 * use and sets the end time, Update drives the pulse, and Stop puts the stored colours back. An
 * until_ of 0 means no warning is running.
 */
#include "game/WindUpTint.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(WindUpTint);

void WindUpTint::Gather() {
    if (gathered_) return;
    // Gathering only once matters: a second pass during a warning would store tinted colours as
    // the originals.
    gathered_ = true;
    for (bv::MeshRenderer* r : GetComponentsInChildren<bv::MeshRenderer>(true))
        parts_.push_back({bv::Ref<bv::MeshRenderer>(r), r->emission});
    for (bv::ModelRenderer* r : GetComponentsInChildren<bv::ModelRenderer>(true))
        meshes_.push_back({bv::Ref<bv::ModelRenderer>(r), r->emission});
}

void WindUpTint::Warn(float seconds) {
    Gather();
    started_ = bv::Time::time;
    until_ = started_ + seconds;
    Apply(1.0f);
}

void WindUpTint::Stop() {
    if (until_ <= 0.0f) return;
    until_ = 0.0f;
    // Strength 0 writes back exactly the stored emission.
    Apply(0.0f);
}

void WindUpTint::Update() {
    if (until_ <= 0.0f) return;
    const float now = bv::Time::time;
    if (now >= until_) {
        Stop();
        return;
    }
    // Starts bright and pulses, so the first frame of the wind-up already reads.
    const float phase = (now - started_) * rate * 2.0f * 3.14159265f;
    // Swings between 1.0 and 0.1, so the tint never vanishes mid-warning. At rate 6 a pulse lasts
    // 1/6 second, with its low point after 1/12.
    Apply(0.55f + 0.45f * std::cos(phase));
}

template <typename R>
void WindUpTint::Tint(std::vector<Part<R>>& parts, const bv::Color& tint, float strength) {
    // Adds to the stored emission, not the current one, so frames don't build up: red 0.2 with
    // tint 1.0 at strength 0.1 gives 0.3 each time. Alpha is kept, and renderers that are gone are
    // skipped.
    for (Part<R>& p : parts)
        if (R* r = p.renderer.get())
            r->emission = bv::Color(p.emission.r + tint.r * strength, p.emission.g + tint.g * strength,
                                    p.emission.b + tint.b * strength, p.emission.a);
}

void WindUpTint::Apply(float strength) {
    Tint(parts_, tint, strength);
    Tint(meshes_, tint, strength);
}

}  // namespace Brawlvane
