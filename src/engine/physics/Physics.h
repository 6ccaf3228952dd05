#pragma once
/// Physics: scene queries (rays, sphere casts, overlaps) and the global physics settings.
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ProjectSettings.h"

namespace bv {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  ///< as Physics::queriesHitTriggers says
    Ignore,
    Collide,
};

/// What a ray or sphere cast hit.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;  ///< surface normal at the hit, facing the caster
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the collider's body, null when static
    Transform* transform = nullptr;  ///< the body's transform, else the collider's
};

/// Queries see every collider as placed now (moved transforms are pushed first). Results come in a
/// fixed order: casts by distance, overlaps by collider creation order.
class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    /// World gravity, read by the world before each step.
    static inline Vector3& gravity = ProjectSettings::gravity;
    /// Whether queries report triggers unless told otherwise.
    static inline bool& queriesHitTriggers = ProjectSettings::queriesHitTriggers;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into results (cleared first, capacity kept: a kept buffer allocates nothing); the count.
    static int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                          float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a sphere along the ray; colliders the sphere starts in are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Capsule between the centres of its two end spheres.
    static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quaternion::identity(),
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the sphere, by creation order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into results (cleared first, capacity kept: a kept buffer allocates nothing); the count.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                             int layerMask = AllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into results (cleared first, capacity kept); the count.
    static int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::vector<Collider*>& results,
                          const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(
        const Vector3& start, const Vector3& end, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into results (cleared first, capacity kept); the count.
    static int OverlapCapsule(const Vector3& start, const Vector3& end, float radius,
                              std::vector<Collider*>& results, int layerMask = AllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Pushes moved transforms to the world now (queries do it themselves).
    static void SyncTransforms();
    static bool GetIgnoreLayerCollision(int a, int b) { return !ProjectSettings::LayerCollides(a, b); }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        ProjectSettings::SetLayerCollides(a, b, !ignore);
    }
};

}  // namespace bv
