#include "engine/render/ShadowPass.h"

#include <algorithm>
#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace bv {
namespace {

constexpr float kShadowRayLift = 0.25f;  // rays start a little above the caster's base
constexpr float kShadowRayLength = 30.0f;
constexpr float kShadowFadeHeight = 6.0f;  // blobs fade out as the caster rises this far
constexpr float kShadowLift = 0.015f;      // keeps the blob off the ground it lies on

// The ground under a caster: the first collider below that is not the caster or one of its parents
// (a character's own capsule), else the y = 0 ground plane.
bool FindGround(const ShadowCaster& c, Vector3& point, Vector3& normal) {
    const Vector3 origin = c.base + Vector3::up() * kShadowRayLift;
    if (PhysicsWorld::TryGet()) {
        // With colliders about, they are the ground: nothing below (a pit) means no shadow. The hits
        // list is kept from caster to caster and frame to frame, so the rays allocate nothing.
        static std::vector<RaycastHit> hits;
        Physics::RaycastAll(origin, Vector3::down(), hits, kShadowRayLength, Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction::Ignore);
        for (const auto& hit : hits) {
            if (hit.collider && c.self->IsChildOf(hit.collider->transform())) continue;
            point = hit.point;
            normal = hit.normal;
            return true;
        }
        return false;
    }
    if (origin.y < 0.0f) return false;
    point = {c.base.x, 0.0f, c.base.z};
    normal = Vector3::up();
    return true;
}

}  // namespace

Bounds ShadowVertices::Reach(const ShadowCaster& c) {
    // The ground point is straight below the ray's start, at most the ray's length down; the blob's
    // corners reach a radius times the square root of two from it, in any tilt.
    const float spread = c.radius * 1.4143f + kShadowLift;
    const float top = c.base.y + kShadowRayLift + spread;
    const float bottom = c.base.y + kShadowRayLift - kShadowRayLength - spread;
    const Vector3 centre(c.base.x, (top + bottom) * 0.5f, c.base.z);
    return Bounds(centre, Vector3(spread * 2.0f, top - bottom, spread * 2.0f));
}

bool ShadowVertices::Add(const ShadowCaster& c, float shadowStrength) {
    Vector3 point, normal;
    if (!FindGround(c, point, normal)) return false;
    const float height = std::max(0.0f, c.base.y - point.y);
    const float strength = shadowStrength * c.opacity * Mathf::Clamp01(1.0f - height / kShadowFadeHeight);
    if (strength <= 0.0f) return false;
    // A square of the blob's width lying on the ground, turned to face along the ground's normal.
    const Quaternion turn = Quaternion::FromToRotation(Vector3::back(), normal);
    const Vector3 centre = point + normal * kShadowLift;
    const Vector3 right = turn * Vector3::right() * c.radius;
    const Vector3 up = turn * Vector3::up() * c.radius;
    static constexpr std::array<std::array<float, 2>, 6> kCorners{
        {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}}};
    for (const auto& [x, y] : kCorners) {
        const Vector3 p = centre + right * x + up * y;
        floats_.insert(floats_.end(), {p.x, p.y, p.z, x, y, strength});
    }
    return true;
}

}  // namespace bv
