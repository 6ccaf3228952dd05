/*
 * Decides whether a query volume and a collider shape overlap, using direct geometry instead of
 * iterative solvers. Overlaps reduces the target to a swept sphere or a box and picks the test by
 * pairing: separating axes for two boxes, segment distance for the rest. Distances stay squared
 * and are compared with the squared sum of the radii, and equality counts as a hit. The
 * QueryVolume factories also fill in a bounding box, which Overlaps itself does not consult.
 */
#include "engine/physics/ShapeOverlap.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/ShapeDistance.h"

namespace bv::detail {
namespace {

// A target shape reduced to a swept sphere or a box.
struct Primitive {
    bool isBox;
    // Ends of the sphere's path in world space, equal for a plain sphere. For a box they carry no
    // meaning, as its pose is passed separately.
    btVector3 a, b;
    float radius;
    btVector3 half;
    float margin;  // a box's corners and edges are rounded by it
};

// Returns false for other shape types and then leaves p unset, so the result must be checked
// before p is read.
bool ToPrimitive(const btCollisionShape& shape, const btTransform& pose, Primitive& p) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            p = {false,
                 pose.getOrigin(),
                 pose.getOrigin(),
                 static_cast<const btSphereShape&>(shape).getRadius(),
                 {},
                 0.0f};
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            // The half height covers the straight part only, so the ends are the cap centres: a
            // straight part of 3 puts them 1.5 either side of the origin.
            const btVector3 axis = pose.getBasis().getColumn(c.getUpAxis()) * c.getHalfHeight();
            p = {false, pose.getOrigin() - axis, pose.getOrigin() + axis, c.getRadius(), {}, 0.0f};
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            p = {true, {}, {}, 0.0f, box.getHalfExtentsWithMargin(), box.getMargin()};
            return true;
        }
        default:
            return false;
    }
}

// The box is rounded by its margin, as the contacts see it.
bool SweptSphereBox(const btVector3& a, const btVector3& b, float r, const btTransform& box,
                    const btVector3& half, float margin) {
    // In the box's own frame the box is axis-aligned and centred, as SegmentBoxDist2 requires.
    const btVector3 la = box.invXform(a), lb = box.invXform(b);
    // The core shrinks by the margin and the reach grows by it, so faces stay put and only edges
    // and corners are rounded. Half extent 0.5, margin 0.04 and radius 0.3 give 0.46 + 0.34 = 0.8,
    // the same as 0.5 + 0.3.
    const float reach = r + margin;
    float t;
    return SegmentBoxDist2(la, lb, half - btVector3(margin, margin, margin), t) <= reach * reach;
}

// Separating axes of two oriented boxes: the 3 + 3 face normals and the 9 edge cross products.
bool BoxBox(const btTransform& pa, const btVector3& ha, const btTransform& pb, const btVector3& hb) {
    // For nearly parallel edges the cross product is almost zero and rounding could fake a gap;
    // this small surplus prevents that.
    constexpr float kEps = 1e-6f;
    const btMatrix3x3& A = pa.getBasis();
    const btMatrix3x3 R = A.transposeTimes(pb.getBasis());  // b's axes in a's frame
    const btVector3 t = A.transpose() * (pb.getOrigin() - pa.getOrigin());
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(R[i][j]) + kEps;
    // Face normals of a: with unrotated boxes of half extent 1 and centres 2.5 apart on x, 2.5
    // exceeds the sum of about 2, so they are separate.
    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        // Face normals of b are the columns of R, so the indices swap.
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is perpendicular to a's edge i and b's edge j, so those two extents drop
            // out. It is not normalised, which is harmless as both sides of the comparison scale
            // alike.
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float d = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    // Convex boxes with no separating axis among these 15 must overlap.
    return true;
}

}  // namespace

QueryVolume QueryVolume::SweptSphere(const btVector3& a, const btVector3& b, float radius) {
    QueryVolume v;
    v.a = a;
    v.b = b;
    v.radius = radius;
    const btVector3 r(radius, radius, radius);
    v.aabbMin = a;
    v.aabbMin.setMin(b);
    v.aabbMin -= r;
    v.aabbMax = a;
    v.aabbMax.setMax(b);
    v.aabbMax += r;
    return v;
}

QueryVolume QueryVolume::Box(const btTransform& pose, const btVector3& half, float margin) {
    QueryVolume v;
    v.isBox = true;
    v.pose = pose;
    v.half = half;
    v.margin = margin;
    // Absolute values give the extent of a rotated box: half extents of 1 turned 45° about z reach
    // about 1.414 along x. The margin is not added, since half already contains it.
    const btMatrix3x3 abs = pose.getBasis().absolute();
    const btVector3 extent(abs[0].dot(half), abs[1].dot(half), abs[2].dot(half));
    v.aabbMin = pose.getOrigin() - extent;
    v.aabbMax = pose.getOrigin() + extent;
    return v;
}

bool Overlaps(const QueryVolume& v, const btCollisionShape& shape, const btTransform& pose) {
    Primitive p;
    if (!ToPrimitive(shape, pose, p)) return false;
    if (v.isBox) {
        // Two boxes are compared at full extents with sharp corners; their margins play no part.
        if (p.isBox) return BoxBox(v.pose, v.half, pose, p.half);
        // The roles swap here: the target's segment is tested against the query's box.
        return SweptSphereBox(p.a, p.b, p.radius, v.pose, v.half, v.margin);
    }
    if (p.isBox) return SweptSphereBox(v.a, v.b, v.radius, pose, p.half, p.margin);
    float s, t;
    const float reach = v.radius + p.radius;
    return SegmentSegmentDist2(v.a, v.b, p.a, p.b, s, t) <= reach * reach;
}

}  // namespace bv::detail
