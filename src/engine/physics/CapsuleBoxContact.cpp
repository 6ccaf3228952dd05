#include "engine/physics/CapsuleBoxContact.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeDistance.h"

namespace bv::detail {
namespace {

// A point of the capsule's segment against the box, in the box's frame: the normal on the box towards
// the point, the nearest point of the box, and the signed gap to the capsule's surface.
struct Touch {
    btVector3 normal, onBox;
    float depth;
};

Touch TouchAt(const btVector3& p, const btVector3& half, float radius) {
    const btVector3 onBox = ClampToBox(p, half);
    const btVector3 gap = p - onBox;
    const float d2 = gap.length2();
    if (d2 > 1e-12f) {
        const float d = std::sqrt(d2);
        return {gap / d, onBox, d - radius};
    }
    // Inside: out through the nearest face.
    int axis = 0;
    float least = half[0] - std::fabs(p[0]);
    for (int i = 1; i < 3; ++i)
        if (const float room = half[i] - std::fabs(p[i]); room < least) {
            least = room;
            axis = i;
        }
    btVector3 n(0, 0, 0);
    n[axis] = p[axis] < 0.0f ? -1.0f : 1.0f;
    btVector3 face = p;
    face[axis] = n[axis] * half[axis];
    return {n, face, -least - radius};
}

}  // namespace

CapsuleBoxContact::CapsuleBoxContact(btPersistentManifold* shared,
                                     const btCollisionAlgorithmConstructionInfo& ci,
                                     const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                                     bool swapped)
    : btActivatingCollisionAlgorithm(ci, w0, w1), manifold_(shared), swapped_(swapped) {
    if (!manifold_ && m_dispatcher->needsCollision(w0->getCollisionObject(), w1->getCollisionObject())) {
        manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
        ownManifold_ = true;
    }
}

CapsuleBoxContact::~CapsuleBoxContact() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxContact::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxContact::processCollision(const btCollisionObjectWrapper* w0,
                                         const btCollisionObjectWrapper* w1, const btDispatcherInfo&,
                                         btManifoldResult* result) {
    if (!manifold_) return;
    result->setPersistentManifold(manifold_);
    const btCollisionObjectWrapper* capsuleWrap = swapped_ ? w1 : w0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? w0 : w1;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btTransform& capsulePose = capsuleWrap->getWorldTransform();
    const btVector3 axis = capsulePose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    const btVector3 p0 = boxPose.invXform(capsulePose.getOrigin() - axis);
    const btVector3 p1 = boxPose.invXform(capsulePose.getOrigin() + axis);
    // The box is its inner box rounded by its margin, the shape every other test of it sees.
    const float margin = box->getMargin();
    const btVector3 half = box->getHalfExtentsWithoutMargin();
    const float radius = capsule->getRadius() + margin;
    const float reach = manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;

    float t;
    const float d2 = SegmentBoxDist2(p0, p1, half, t);
    if (d2 > (radius + reach) * (radius + reach)) {
        if (ownManifold_) result->refreshContactPoints();
        return;
    }
    const btMatrix3x3& basis = boxPose.getBasis();
    // Normals and points are reported on the pair's second body, whichever of the two that is.
    auto add = [&](const Touch& c) {
        if (c.depth > reach) return;
        const btVector3 n = basis * c.normal;
        const btVector3 onBox = boxPose(c.onBox + c.normal * margin);
        if (swapped_)
            result->addContactPoint(-n, onBox + n * c.depth, c.depth);  // the capsule's nearest point
        else
            result->addContactPoint(n, onBox, c.depth);
    };
    if (d2 > 0.0f) {
        add(TouchAt(p0 + (p1 - p0) * t, half, radius));
    } else {
        // The segment reaches into the box: push out along the face needing the least travel, from
        // the deepest end.
        int bestAxis = 0;
        float bestPush = BT_LARGE_FLOAT, sign = 1.0f;
        for (int i = 0; i < 3; ++i) {
            const float up = half[i] - std::min(p0[i], p1[i]);
            const float down = half[i] + std::max(p0[i], p1[i]);
            if (up < bestPush) bestPush = up, bestAxis = i, sign = 1.0f;
            if (down < bestPush) bestPush = down, bestAxis = i, sign = -1.0f;
        }
        const btVector3& deep = sign * p0[bestAxis] < sign * p1[bestAxis] ? p0 : p1;
        btVector3 n(0, 0, 0);
        n[bestAxis] = sign;
        btVector3 face = ClampToBox(deep, half);
        face[bestAxis] = sign * half[bestAxis];
        add({n, face, -bestPush - radius});
        t = &deep == &p0 ? 0.0f : 1.0f;
    }
    // A capsule lying along a face rests on both ends: report the other end as well when it is as near.
    for (const float end : {0.0f, 1.0f}) {
        if (std::fabs(end - t) < 1e-3f) continue;
        const btVector3& p = end == 0.0f ? p0 : p1;
        const float e2 = PointBoxDist2(p, half);
        if (e2 > 0.0f && e2 <= (radius + reach) * (radius + reach)) add(TouchAt(p, half, radius));
    }
    if (ownManifold_) result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxContact::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
    const btCollisionObjectWrapper* w1) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxContact));
    return new (mem) CapsuleBoxContact(ci.m_manifold, ci, w0, w1, m_swapped);
}

}  // namespace bv::detail
