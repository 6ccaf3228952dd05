/*
 * Answers ray, sphere-sweep and overlap queries against the Bullet world. Each query turns its
 * layer mask and trigger option into a Filter, pushes moved transforms to the world, then gathers
 * candidates from Bullet. Rays and overlaps walk the broadphase themselves and test each shape or
 * compound part with the engine's own exact tests, while sphere casts go through Bullet's convex
 * sweep. Collider serials settle ties and order overlap results, so the order of the broadphase
 * walk does not show in them. The public overloads are thin wrappers that end in RayCollector,
 * SweepCollector or Overlap.
 */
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
#include "engine/physics/ShapeOverlap.h"

namespace bv {

using detail::FromBt;
using detail::ToBt;

namespace {

// Longest ray Bullet is asked for; "infinite" rays stop here.
constexpr float kMaxRayLength = 1.0e5f;

// Decides which colliders a query may report. It is applied twice: first to a whole Bullet object
// to skip it cheaply, then to the individual collider once the part is known.
struct Filter {
    int mask;
    bool triggers;

    bool Accepts(const Collider* c) const {
        if (!c) return false;
        const int layer = c->gameObject()->layer();
        // The range check comes first because shifting by a negative count or by 32 or more is
        // undefined. With the default raycast mask ~(1 << 2), a collider on layer 2 gives mask & 4
        // == 0 and is rejected, while layer 3 gives 8 and passes.
        if (layer < 0 || layer > 31 || !(mask & (1 << layer))) return false;
        return triggers || !c->isTrigger();
    }
    // Cheap rejection per Bullet object; compound bodies are filtered per child.
    bool Accepts(const btBroadphaseProxy* proxy) const {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* link = static_cast<const detail::PhysicsLink*>(obj->getUserPointer());
        // Objects without a link cannot be traced back to a collider, so no query reports them.
        if (!link) return false;
        // A link with no single collider is let through here; its parts may differ in layer and
        // trigger state, so the per-collider test must still run on each.
        return link->collider ? Accepts(link->collider) : true;
    }
};

Filter MakeFilter(int mask, QueryTriggerInteraction q) {
    // The global setting is read when the query starts, so a change to it affects the next query.
    // Ignore and Collide override it.
    const bool triggers = q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                                  : q == QueryTriggerInteraction::Collide;
    return {mask, triggers};
}

btDiscreteDynamicsWorld* SyncedWorld() {
    PhysicsWorld& w = PhysicsWorld::Get();
    // Must run before the world is queried, or colliders moved since the last sync would be tested
    // at their old places.
    w.SyncTransforms();
    return w.bullet();
}

// Needs a non-null collider, which the callers ensure by filtering first. The transform is the
// body's when there is one, so a hit on a child collider of a body reports the body's transform.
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

// test(collider, shape, pose) for the object's shape, or for each part of a compound one.
template <typename Test>
void ForEachPart(const btCollisionObject* obj, Test&& test) {
    const btCollisionShape* shape = obj->getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        // Index -1 asks for the collider of an object whose shape is not a compound.
        test(PhysicsWorld::ColliderOf(obj, -1), *shape, obj->getWorldTransform());
        return;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // A child's pose is relative to its object, so the two are multiplied in this order. For an
    // unrotated object at (10, 0, 0) with a child at (0, 2, 0), the part is tested at (10, 2, 0).
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        test(PhysicsWorld::ColliderOf(obj, i), *compound->getChildShape(i),
             obj->getWorldTransform() * compound->getChildTransform(i));
}

// Rays: the broadphase finds the candidates, each shape is then tested exactly.
struct RayCollector : btBroadphaseRayCallback {
    // A hit in its raw form: distance runs along the unit ray direction, and normal is in world
    // space but not yet renormalised. The full RaycastHit is built from it once, after the search.
    struct Found {
        float distance;
        Collider* collider;
        btVector3 normal;
    };
    Filter filter;
    btVector3 from, dir;
    float length;
    std::vector<RaycastHit>* all = nullptr;  // every hit goes here when set
    Found nearest{};                         // else the nearest alone: a single ray allocates nothing
    bool hit = false;

    RayCollector(Filter f, std::vector<RaycastHit>* every, const btVector3& o, const btVector3& d, float len)
        : filter(f), from(o), dir(d), length(len), all(every) {
        for (int i = 0; i < 3; ++i) {
            // The broadphase's box test multiplies by these inverses, so an axis the ray does not
            // move along gets a huge value instead of a division by zero. Direction (0, 0, -1)
            // gives (large, large, -1) with signs 0, 0, 1.
            m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = len;
    }

    void Test(Collider* c, const btCollisionShape& shape, const btTransform& pose) {
        // Needed even though the object passed the filter, since a compound object passes without
        // its parts being checked.
        if (!filter.Accepts(c)) return;
        // A pose's basis is a pure rotation, so its transpose is its inverse. Moving the ray into
        // the shape's space this way keeps lengths, and the resulting t is also the world
        // distance.
        const btMatrix3x3 basisT = pose.getBasis().transpose();
        const btVector3 o = basisT * (from - pose.getOrigin());
        const btVector3 d = basisT * dir;
        // When only the nearest hit matters, the distance found so far becomes the limit for later
        // shapes. When collecting every hit, the limit must stay at the full length or farther
        // colliders would be lost.
        const float limit = all || !hit ? length : nearest.distance;
        float t;
        btVector3 n;
        // t and n are uninitialised until this succeeds, so nothing may read them before it.
        if (!detail::RayShape(shape, o, d, limit, t, n)) return;
        const Found f{t, c, pose.getBasis() * n};
        if (all)
            all->push_back(MakeHit(c, FromBt(from) + FromBt(dir) * t, FromBt(f.normal).normalized(), t));
        else if (!hit || t < nearest.distance ||
                 (t == nearest.distance && c->serial() < nearest.collider->serial()))
            nearest = f;
        // Set after the comparison above, which relies on it to know whether nearest holds a real
        // hit. If nearest is at 4.0 with serial 7 and a shape at 4.0 with serial 3 is accepted,
        // serial 3 takes over, whichever the broadphase offered first.
        hit = true;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* link = static_cast<const detail::PhysicsLink*>(obj->getUserPointer());
        if (!link || !filter.Accepts(proxy)) return true;
        ForEachPart(obj, [this](Collider* c, const btCollisionShape& shape, const btTransform& pose) {
            Test(c, shape, pose);
        });
        return true;
    }
};

// The unit direction and clamped length of a ray; false when there is nothing to cast.
bool PrepareRay(const Vector3& direction, float maxDistance, Vector3& dir, float& length) {
    dir = direction.normalized();
    // An infinite maxDistance becomes the cap here, which keeps the ray's end point finite.
    length = std::min(maxDistance, kMaxRayLength);
    // A zero direction has no unit vector, and a zero, negative or NaN length fails the
    // comparison, so all of these end as a miss.
    return dir != Vector3::zero() && length > 0.0f;
}

void CastRay(RayCollector& cb) {
    SyncedWorld()->getBroadphase()->rayTest(cb.from, cb.from + cb.dir * cb.length, cb);
}

// Overlaps: the broadphase finds the candidates, each shape (or compound part) is then tested exactly.
// Results go to out, or with no out the search stops caring after the first.
struct OverlapSearch : btDbvt::ICollide {
    // Held by reference, so the volume must outlive the search. Overlap's callers pass
    // temporaries, which live until that call returns.
    const detail::QueryVolume& volume;
    Filter filter;
    std::vector<Collider*>* out;
    bool found = false;

    OverlapSearch(const detail::QueryVolume& v, Filter f, std::vector<Collider*>* o)
        : volume(v), filter(f), out(o) {}

    void Test(Collider* c, const btCollisionShape& shape, const btTransform& pose) {
        // The filter goes first because it is far cheaper than the geometric test and also rejects
        // a null collider.
        if (!filter.Accepts(c) || !detail::Overlaps(volume, shape, pose)) return;
        found = true;
        if (out) out->push_back(c);
    }

    void Process(const btDbvtNode* leaf) override {
        // Without a result list one match settles the answer. The tree walk itself goes on, but
        // each remaining leaf returns here before any exact test.
        if (found && !out) return;
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        if (!filter.Accepts(proxy)) return;
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        ForEachPart(obj, [this](Collider* c, const btCollisionShape& shape, const btTransform& pose) {
            Test(c, shape, pose);
        });
    }
};

// Shared by the Check and Overlap queries: a null out asks only whether anything matches,
// otherwise out is emptied and filled.
bool Overlap(const detail::QueryVolume& v, int mask, QueryTriggerInteraction q, std::vector<Collider*>* out) {
    if (out) out->clear();
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    // Kept between queries: the tree walk then allocates nothing.
    static thread_local btAlignedObjectArray<const btDbvtNode*> stack;
    const btDbvtVolume bounds = btDbvtVolume::FromMM(v.aabbMin, v.aabbMax);
    OverlapSearch search(v, MakeFilter(mask, q), out);
    // Bullet's dynamic tree broadphase keeps its proxies in two trees, for moving and for settled
    // objects, so both have to be searched.
    for (const btDbvt& set : w.broadphase()->m_sets)
        set.collideTVNoStackAlloc(set.m_root, bounds, stack, search);
    if (out) {
        // Sorting must precede unique, which drops only adjacent duplicates. Serials found as 5,
        // 2, 5 become 2, 5, 5 and then 2, 5, so a collider matched through several parts is listed
        // once.
        std::sort(out->begin(), out->end(),
                  [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
        out->erase(std::unique(out->begin(), out->end()), out->end());
    }
    return search.found;
}

detail::QueryVolume SphereVolume(const Vector3& center, float radius) {
    const btVector3 c = ToBt(center);
    // A sphere is a sweep whose two ends coincide. The lower bound turns a zero or negative radius
    // into a tiny sphere, so the query acts almost like a point test.
    return detail::QueryVolume::SweptSphere(c, c, std::max(radius, 1e-4f));
}

detail::QueryVolume CapsuleVolume(const Vector3& start, const Vector3& end, float radius) {
    return detail::QueryVolume::SweptSphere(ToBt(start), ToBt(end), std::max(radius, 1e-4f));
}

detail::QueryVolume BoxVolume(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation) {
    // Negative extents count by their size, and a flat axis gets a small thickness, so the box
    // never collapses to zero volume.
    const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                         std::max(std::fabs(halfExtents.z), 1e-4f));
    // Rounded like a box collider of that size.
    const float margin = std::min(0.04f, 0.25f * half[half.minAxis()]);
    return detail::QueryVolume::Box(ToBt(center, rotation.normalized()), half, margin);
}

// Keeps the nearest accepted hit of a convex sweep. Bullet starts m_closestHitFraction at 1, the
// end of the sweep, and each accepted hit lowers it.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    Collider* collider = nullptr;
    btVector3 point, normal;

    explicit SweepCollector(Filter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the child's index in m_triangleIndex; without shape
        // info the object has a single collider, hence -1.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
        // A rejected hit returns the current bound unchanged. Lowering it here would let a
        // filtered-out part hide an accepted one behind it.
        if (!filter.Accepts(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        collider = c;
        // Despite its name, Bullet delivers this point in world space, so unlike the normal it
        // needs no conversion.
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
    RayCollector cb(MakeFilter(layerMask, triggers), nullptr, ToBt(origin), ToBt(dir), length);
    CastRay(cb);
    if (!cb.hit) return false;
    const auto& f = cb.nearest;
    // Written only on a hit; after a miss the caller's hit keeps its earlier contents.
    hit = MakeHit(f.collider, origin + dir * f.distance, FromBt(f.normal).normalized(), f.distance);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // Runs the full nearest-hit search and drops the details, so it costs about as much as asking
    // for the hit.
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
    RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the ray is checked, so a rejected ray leaves an empty list and not the
    // previous query's hits.
    results.clear();
    Vector3 dir;
    float length;
    if (!PrepareRay(direction, maxDistance, dir, length)) return 0;
    RayCollector cb(MakeFilter(layerMask, triggers), &results, ToBt(origin), ToBt(dir), length);
    CastRay(cb);
    // Nearest first; ties by creation order.
    std::sort(results.begin(), results.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->serial() < b.collider->serial();
    });
    return static_cast<int>(results.size());
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const Vector3 dir = direction.normalized();
    const float length = std::min(maxDistance, kMaxRayLength);
    // The negated comparison also turns away a NaN length, which a plain length <= 0 would let
    // through.
    if (dir == Vector3::zero() || !(length > 0.0f)) return false;
    btDiscreteDynamicsWorld* world = SyncedWorld();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Both poses have the same rotation, so the sweep is a pure translation.
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    SweepCollector cb(MakeFilter(layerMask, triggers));
    world->convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    // The distance is how far the sphere's centre travelled, not how far the contact point is from
    // the origin. A hit at fraction 0.25 of a 20-unit cast gives 5.
    hit = MakeHit(cb.collider, FromBt(cb.point), FromBt(cb.normal).normalized(),
                  cb.m_closestHitFraction * length);
    return true;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    return Overlap(SphereVolume(center, radius), layerMask, triggers, nullptr);
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
    return Overlap(CapsuleVolume(start, end, radius), layerMask, triggers, nullptr);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, QueryTriggerInteraction triggers) {
    return Overlap(BoxVolume(center, halfExtents, orientation), layerMask, triggers, nullptr);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    OverlapSphere(center, radius, found, layerMask, triggers);
    return found;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           int layerMask, QueryTriggerInteraction triggers) {
    Overlap(SphereVolume(center, radius), layerMask, triggers, &results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    OverlapBox(center, halfExtents, found, orientation, layerMask, triggers);
    return found;
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::vector<Collider*>& results,
                        const Quaternion& orientation, int layerMask, QueryTriggerInteraction triggers) {
    Overlap(BoxVolume(center, halfExtents, orientation), layerMask, triggers, &results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& start, const Vector3& end, float radius,
                                               int layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    OverlapCapsule(start, end, radius, found, layerMask, triggers);
    return found;
}

int Physics::OverlapCapsule(const Vector3& start, const Vector3& end, float radius,
                            std::vector<Collider*>& results, int layerMask,
                            QueryTriggerInteraction triggers) {
    Overlap(CapsuleVolume(start, end, radius), layerMask, triggers, &results);
    return static_cast<int>(results.size());
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace bv
