/*
 * Plays a shake as a routine that writes the camera's local position every frame and puts it back
 * to zero at the end. The offsets are absolute, so the camera's resting local position has to be
 * zero.
 */
#include "world/CamShake.h"

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(CamShake);

namespace {
float RandomSign() { return bv::Random::Range(0, 2) == 0 ? -1.0f : 1.0f; }
}  // namespace

void CamShake::Shake(float intensity) { StartRoutine(DoShake(intensity)); }

bv::Routine CamShake::DoShake(float scale) {
    const bv::Vector3 r{RandomSign(), RandomSign(), RandomSign()};
    float t = 0.0f;
    scale *= multiplier;
    while (t < time) {
        bv::Vector3 offset{camShakeX.Evaluate(t) * scale, camShakeY.Evaluate(t) * scale,
                           camShakeZ.Evaluate(t) * scale};
        if (randomize) offset = {offset.x * r.x, offset.y * r.y, offset.z * r.z};
        transform()->SetLocalPosition(offset);
        // With time at 0.5, t grows by 2 per second and reaches 0.5 after 0.25 s.
        t += bv::Time::deltaTime / time;
        co_await bv::NextFrame{};
    }
    transform()->SetLocalPosition(bv::Vector3::zero());
}

}  // namespace Brawlvane
