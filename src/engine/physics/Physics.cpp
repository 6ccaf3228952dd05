#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/Rigidbody.h"

namespace bv {

using detail::FromBt;
using detail::ToBt;

namespace {

// Longest ray Bullet is asked for; "infinite" rays stop here.
constexpr float kMaxRayLength = 1.0e5f;

struct Filter {
    int mask;
    bool triggers;

    bool Accepts(const Collider* c) const {
        if (!c) return false;
        const int layer = c->gameObject()->layer();
        if (layer < 0 || layer > 31 || !(mask & (1 << layer))) return false;
        return triggers || !c->isTrigger();
    }
    // Cheap rejection per Bullet object; compound bodies are filtered per child.
    bool Accepts(const btBroadphaseProxy* proxy) const {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* link = static_cast<const detail::PhysicsLink*>(obj->getUserPointer());
        if (!link) return false;
        return link->collider ? Accepts(link->collider) : true;
    }
};

Filter MakeFilter(int mask, QueryTriggerInteraction q) {
    const bool triggers = q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                                  : q == QueryTriggerInteraction::Collide;
    return {mask, triggers};
}

btDiscreteDynamicsWorld* SyncedWorld() {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    return w.bullet();
}

RaycastHit MakeHit(Collider* c, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
    return h;
}

// Rays: the broadphase finds the candidates, each shape is then tested exactly.
struct RayCollector : btBroadphaseRayCallback {
    struct Found {
        float distance;
        Collider* collider;
        btVector3 normal;
    };
    Filter filter;
    bool all;
    btVector3 from, dir;
    float length;
    std::vector<Found> found;

    RayCollector(Filter f, bool a, const btVector3& o, const btVector3& d, float len)
        : filter(f), all(a), from(o), dir(d), length(len) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = len;
    }

    void Test(Collider* c, const btCollisionShape& shape, const btTransform& pose) {
        if (!filter.Accepts(c)) return;
        const btMatrix3x3 basisT = pose.getBasis().transpose();
        const btVector3 o = basisT * (from - pose.getOrigin());
        const btVector3 d = basisT * dir;
        const float limit = all || found.empty() ? length : found[0].distance;
        float t;
        btVector3 n;
        if (!detail::RayShape(shape, o, d, limit, t, n)) return;
        const Found f{t, c, pose.getBasis() * n};
        if (all || found.empty())
            found.push_back(f);
        else if (t < found[0].distance ||
                 (t == found[0].distance && c->serial() < found[0].collider->serial()))
            found[0] = f;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* link = static_cast<const detail::PhysicsLink*>(obj->getUserPointer());
        if (!link || !filter.Accepts(proxy)) return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                Test(PhysicsWorld::ColliderOf(obj, i), *compound->getChildShape(i),
                     obj->getWorldTransform() * compound->getChildTransform(i));
        } else {
            Test(PhysicsWorld::ColliderOf(obj, -1), *shape, obj->getWorldTransform());
        }
        return true;
    }
};

// The unit direction and clamped length of a ray; false when there is nothing to cast.
bool PrepareRay(const Vector3& direction, float maxDistance, Vector3& dir, float& length) {
    dir = direction.normalized();
    length = std::min(maxDistance, kMaxRayLength);
    return dir != Vector3::zero() && length > 0.0f;
}

void CastRay(RayCollector& cb) {
    SyncedWorld()->getBroadphase()->rayTest(cb.from, cb.from + cb.dir * cb.length, cb);
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    Filter filter;
    std::vector<Collider*> found;

    OverlapCollector(const btCollisionObject* s, Filter f) : self(s), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && filter.Accepts(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        const bool firstIsSelf = w0->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = firstIsSelf ? w1 : w0;
        const int index = other->m_index >= 0 ? other->m_index : (firstIsSelf ? index1 : index0);
        Collider* c = PhysicsWorld::ColliderOf(other->getCollisionObject(), index);
        if (filter.Accepts(c)) found.push_back(c);
        return 0;
    }
};

std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, int mask,
                               QueryTriggerInteraction q) {
    btDiscreteDynamicsWorld* world = SyncedWorld();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector cb(&probe, MakeFilter(mask, q));
    world->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    return std::move(cb.found);
}

std::vector<Collider*> OverlapCapsuleShape(const Vector3& start, const Vector3& end, float radius, int mask,
                                           QueryTriggerInteraction q) {
    const Vector3 axis = end - start;
    const float length = axis.magnitude();
    const btTransform pose(length > 1e-6f ? shortestArcQuat(btVector3(0, 1, 0), ToBt(axis / length))
                                          : btQuaternion::getIdentity(),
                           ToBt((start + end) * 0.5f));
    btCapsuleShape capsule(std::max(radius, 1e-4f), length);
    return Overlap(capsule, pose, mask, q);
}

std::vector<Collider*> OverlapBoxShape(const Vector3& center, const Vector3& halfExtents,
                                       const Quaternion& rotation, int mask, QueryTriggerInteraction q) {
    const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                         std::max(std::fabs(halfExtents.z), 1e-4f));
    btBoxShape box(half);
    box.setMargin(std::min(0.04f, 0.25f * half[half.minAxis()]));
    return Overlap(box, ToBt(center, rotation.normalized()), mask, q);
}

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    Collider* collider = nullptr;
    btVector3 point, normal;

    explicit SweepCollector(Filter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
        if (!filter.Accepts(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        collider = c;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    float length;
    if (!PrepareRay(direction, maxDistance, dir, length)) return false;
    RayCollector cb(MakeFilter(layerMask, triggers), false, ToBt(origin), ToBt(dir), length);
    CastRay(cb);
    if (cb.found.empty()) return false;
    const auto& f = cb.found[0];
    hit = MakeHit(f.collider, origin + dir * f.distance, FromBt(f.normal).normalized(), f.distance);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Vector3 dir;
    float length;
    if (!PrepareRay(direction, maxDistance, dir, length)) return hits;
    RayCollector cb(MakeFilter(layerMask, triggers), true, ToBt(origin), ToBt(dir), length);
    CastRay(cb);
    // Nearest first; ties by creation order.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const RayCollector::Found& a, const RayCollector::Found& b) {
                  return a.distance != b.distance ? a.distance < b.distance
                                                  : a.collider->serial() < b.collider->serial();
              });
    for (const auto& f : cb.found)
        hits.push_back(
            MakeHit(f.collider, origin + dir * f.distance, FromBt(f.normal).normalized(), f.distance));
    return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const Vector3 dir = direction.normalized();
    const float length = std::min(maxDistance, kMaxRayLength);
    if (dir == Vector3::zero() || !(length > 0.0f)) return false;
    btDiscreteDynamicsWorld* world = SyncedWorld();
    btSphereShape sphere(std::max(radius, 1e-4f));
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    SweepCollector cb(MakeFilter(layerMask, triggers));
    world->convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    hit = MakeHit(cb.collider, FromBt(cb.point), FromBt(cb.normal).normalized(),
                  cb.m_closestHitFraction * length);
    return true;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
    return !OverlapCapsuleShape(start, end, radius, layerMask, triggers).empty();
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, QueryTriggerInteraction triggers) {
    return !OverlapBoxShape(center, halfExtents, orientation, layerMask, triggers).empty();
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    return OverlapBoxShape(center, halfExtents, orientation, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& start, const Vector3& end, float radius,
                                               int layerMask, QueryTriggerInteraction triggers) {
    return OverlapCapsuleShape(start, end, radius, layerMask, triggers);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace bv
